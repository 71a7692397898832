/*
 * Builds the shared menus from templates under one root and connects them to the rest of the
 * program. Build clones each menu into the canvas, records them in a Menu registry on the root,
 * gives the ElementGenerator its templates, and only then activates the tree. Last, it hands the
 * scene loader and the language manager their ways to show loading and messages. A missing menu
 * does not stop the build; its registry field stays null and its connections are skipped.
 */
#include "src/ui/menus/BaseMenus.h"

#include "src/app/BaseInitializer.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/SceneLoader.h"
#include "src/app/TemplateCopy.h"
#include "src/input/BasicMenu.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadMenu.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <string_view>

namespace Tavo {
namespace {

engine::SceneObject* CloneTemplate(std::string_view name, engine::Transform* parent) {
    return TemplateCopy::Make(name, parent, "Base menus");
}

// Gives null both when the copy fails and when its root lacks a T. In the second case the copy
// stays in the tree and the error is logged here.
template <class T>
T* CloneMenu(std::string_view name, engine::Transform* parent) {
    engine::SceneObject* copy = CloneTemplate(name, parent);
    if (!copy) return nullptr;
    T* menu = copy->GetComponent<T>();
    if (!menu) engine::Log::Error("Base menus: template '" + std::string(name) + "' has no menu on its root");
    return menu;
}

// Lets the scene loader drive the loading menu through I_LoadingScreen. The menu is looked up
// again at each call, and both calls do nothing when the reference is empty.
class SceneChangeLoading : public I_LoadingScreen {
public:
    explicit SceneChangeLoading(LoadingMenu* menu) : menu_(menu) {}

    void Open() override {
        // The text is read at each opening, not when the adapter is made, so it comes from the
        // translation current at that moment.
        if (LoadingMenu* menu = menu_.Get())
            menu->OpenOverSceneChange(TranslationState::current().Loading_In_Progress());
    }
    void Close() override {
        if (LoadingMenu* menu = menu_.Get()) menu->CloseAfterSceneChange();
    }

private:
    engine::Ref<LoadingMenu> menu_;
};

}  // namespace

// Returns the interface because the adapter's class is local to this source. The shared pointer
// lets the loader keep it after Build returns.
std::shared_ptr<I_LoadingScreen> BaseMenus::SceneChangeScreen(LoadingMenu* menu) {
    return std::make_shared<SceneChangeLoading>(menu);
}

void BaseMenus::Build(engine::Scene& scene, BaseInitializer& initializer) {
    // Inactive while it is put together, so the registry and the menus are created with every field set.
    engine::SceneObject* root = engine::SceneObject::Create("Menus", nullptr, &scene);
    root->SetActive(false);

    engine::SceneObject* canvas = CloneTemplate("Menu Canvas", root->transform());
    // Without the canvas there is no parent for the menus. The root is still activated, but it
    // gets no registry or generator, and the loader and language manager are left as they were.
    if (!canvas) {
        root->SetActive(true);
        return;
    }
    if (auto* c = canvas->GetComponent<engine::Canvas>()) c->SetSortingOrder(kSortingOrder);
    engine::SceneObject* safeArea = canvas->Find("Safe Area");
    // A canvas template without a "Safe Area" child holds the menus directly.
    engine::Transform* area = (safeArea ? safeArea : canvas)->transform();

    // Later siblings draw over earlier ones: the dialogs the settings and the save list open (frame rate,
    // language, delete question, name prompt) cover them, the loading notice covers the dialogs, the toast
    // shows on top.
    auto* settings = CloneMenu<BasicMenu>("Settings Menu", area);
    auto* load = CloneMenu<LoadMenu>("Load Menu", area);
    auto* message = CloneMenu<MessageMenu>("Message Menu", area);
    auto* options = CloneMenu<OptionsMenu>("Options Menu", area);
    auto* textInput = CloneMenu<TextInputMenu>("Text Input Menu", area);
    auto* loading = CloneMenu<LoadingMenu>("Loading Menu", area);
    // The toast has no registry field, so the returned pointer is dropped and the copy simply
    // lives in the tree.
    CloneMenu<MsgDrawer>("Toast", area);

    // Added while the root is inactive and filled before SetActive below; code that runs on
    // activation can then read these fields.
    auto* registry = root->AddComponent<Menu>();
    registry->readMenu = message;
    registry->settingsMenu = settings;
    registry->optionsMenu = options;
    registry->textInputMenu = textInput;
    registry->loadingMenu = loading;
    registry->loadMenu = load;
    auto* generator = root->AddComponent<ElementGenerator>();
    generator->defaultButton = engine::Resources::Load<LayoutElement>("Default Button");
    generator->defaultText = engine::Resources::Load<LayoutElement>("Default Text");
    // A missing element template is only logged, and the menus are still activated without it.
    if (!generator->defaultButton || !generator->defaultText)
        engine::Log::Error("Base menus: the dialog element templates are missing");

    root->SetActive(true);

    // Both users share one loading menu through different adapters: the scene loader uses the
    // scene-change calls, while the language manager gets the menu's own adapter with its loading
    // text. Either may be absent without affecting the other.
    if (loading) {
        if (SceneLoader* loader = initializer.sceneLoader.Get())
            loader->loadingScreen = SceneChangeScreen(loading);
        if (LanguageManager* language = initializer.language.Get())
            language->loadingScreen = loading->AsLoadingScreen(LanguageManager::kLoadingText);
    }
    // Without a message menu the language manager keeps whatever handlers it already had.
    if (message) {
        if (LanguageManager* language = initializer.language.Get()) {
            language->openMessage = &MessageMenu::MessageSink;
            language->showReport = &MessageMenu::ReportSink;
        }
    }
}

}  // namespace Tavo
