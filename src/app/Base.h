#pragma once
#include "engine/core/Ref.h"

namespace Tavo {

class LanguageManager;
class PartsLoader;
class SavingCache;
class SceneLoader;
class ScreenTracker;
class SolarSystemLoader;
class SoundPlayer;
class TouchInputManager;
class WorldBaseManager;

// The run's long-lived managers, every one a component of the base scene. BaseInitializer fills them once
// when that scene's objects are created; nothing clears them. Weak handles, so after the game has quit (or
// between tests) a manager reads as absent instead of dangling.
class Base {
public:
    static inline engine::Ref<LanguageManager> language;
    static inline engine::Ref<SceneLoader> sceneLoader;
    static inline engine::Ref<WorldBaseManager> worldBase;
    static inline engine::Ref<SoundPlayer> sound;
    static inline engine::Ref<SolarSystemLoader> planetLoader;
    static inline engine::Ref<PartsLoader> partsLoader;
    static inline engine::Ref<TouchInputManager> inputManager;
    static inline engine::Ref<ScreenTracker> screenTracker;
    static inline engine::Ref<SavingCache> saver;
};

}  // namespace Tavo
