#pragma once
#include "src/app/I_LoadingScreen.h"

#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace Tavo {

// Loads the base scene once at start-up and changes the game scene behind a loading screen. There is one
// base scene for the whole run and exactly one game scene at a time (home, hub, world or build); every
// change is one routine that unloads the old game scene and loads the new one over a few frames. A change
// requested while another runs is dropped.
class SceneLoader : public engine::Behaviour {
public:
    // Intent handed to the scene that loads next; replaced whole at every change.
    struct Settings {
        bool askBuildNew = false;  // the build scene asks whether to start a new design
        bool launch = false;       // the flight scene launches the design from the build scene
    };

    // The start-up hook: loads the base scene, at once, unless it is already loaded.
    static void Initialize();
    // "Home" -> "Home_Mobile".
    static std::string SceneName(std::string_view baseName);

    // Leaves the open world first.
    void LoadHomeScene();
    void LoadHubScene();
    void LoadWorldScene(bool launch = false);
    void LoadBuildScene(bool askBuildNew);
    // Asks whichever scene manager exists to save and go home.
    static void ExitToMainMenu();

    Settings sceneSettings;
    // True while the old game scene unloads, and from the moment the game quits: destroy and change
    // handlers elsewhere return at once while it is set.
    bool isUnloading = false;
    bool isLoading = false;
    // Run once at the start of the next scene change, then dropped.
    engine::HandlerList<> onSceneUnload_Once;
    // The base scene gives us our own overlay; the menus may put theirs in its place.
    std::shared_ptr<I_LoadingScreen> loadingScreen;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    void LoadScene(std::string_view baseName, Settings settings);
    engine::Routine ChangeScene(std::string sceneName);
    void OnSceneLoaded(engine::Scene* scene);
};

}  // namespace Tavo
