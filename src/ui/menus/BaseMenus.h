#pragma once
#include <memory>

namespace engine {
class Scene;
}

namespace Tavo {

class BaseInitializer;
class I_LoadingScreen;
class LoadingMenu;

// Puts the shared menus into the base scene: a screen canvas scaled by the menu scale and fitted to the
// safe area, holding copies of the settings menu, save list, message box, options popup, text prompt, loading
// notice and toast templates, with the menu registry and the dialog element templates. Then hands the loading
// notice and the message box to the scene loader and the translations. Added to the base scene's build by the
// entry point.
class BaseMenus {
public:
    static constexpr int kSortingOrder = 20000;  // over every scene's screens, under the shell's overlay

    static void Build(engine::Scene& scene, BaseInitializer& initializer);

    // The notice shown while the scene loader changes scene: the loading menu on the screen stack, handed
    // from the stack of the scene that goes to that of the scene that comes.
    static std::shared_ptr<I_LoadingScreen> SceneChangeScreen(LoadingMenu* menu);
};

}  // namespace Tavo
