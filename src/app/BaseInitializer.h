#pragma once
#include "src/app/Base.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

// Sits in the base scene with a reference to each run-wide manager of that scene and copies them into
// Base when the scene's objects are created, so everything that starts later finds them there.
class BaseInitializer : public engine::Component {
public:
    engine::Ref<LanguageManager> language;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<WorldBaseManager> worldBase;
    engine::Ref<SoundPlayer> sound;
    engine::Ref<SolarSystemLoader> planetLoader;
    engine::Ref<PartsLoader> partsLoader;
    engine::Ref<TouchInputManager> inputManager;
    engine::Ref<ScreenTracker> screenTracker;
    engine::Ref<SavingCache> saver;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
