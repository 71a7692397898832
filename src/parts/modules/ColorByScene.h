#pragma once
#include "src/parts/modules/SceneType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}

namespace Tavo {

// Gives a graphic its colour only in one scene; elsewhere the template's colour stays.
class ColorByScene : public engine::Behaviour {
public:
    SceneType sceneType = SceneType::Build;
    engine::Color color{1, 1, 1, 1};
    engine::Ref<engine::Graphic> graphic;

    // True when the manager of that scene is loaded.
    static bool InScene(SceneType type);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
