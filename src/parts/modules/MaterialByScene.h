#pragma once
#include "src/parts/modules/SceneType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Graphic;
class Material;
}  // namespace engine

namespace Tavo {

// Gives a graphic its material only in one scene; elsewhere the template's material stays.
class MaterialByScene : public engine::Behaviour {
public:
    SceneType sceneType = SceneType::Build;
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::Graphic> graphic;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
