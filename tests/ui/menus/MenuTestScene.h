#pragma once
#include "src/input/MenuScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::testing {

// The screen at the bottom of a test's stack: it never closes and shows nothing.
struct RootScreen : MenuScreen {
    CloseMode GetCloseMode() const override { return CloseMode::None; }
    void OnOpen() override {}
    void OnClose() override {}
};

// An interface object: a scene object with a rect (100 x 100 unless told otherwise).
inline engine::SceneObject* MakeUI(const char* name, engine::SceneObject* parent,
                                   engine::Vector2 size = {100, 100}) {
    auto* o = engine::SceneObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform::GetOrAdd(*o)->SetSizeDelta(size);
    return o;
}

// A hidden template as the dialog builders copy it: a size-synced wrapper with a size clamp and a text
// child; a button's template adds the button and an icon child.
inline LayoutElement* MakeElementTemplate(const char* name, bool button) {
    engine::SceneObject* o = MakeUI(name, nullptr);
    o->SetActive(false);
    auto* element = o->AddComponent<SizeSyncElement>();
    o->AddComponent<SizeClamp>();
    if (button) o->AddComponent<Button>();
    engine::SceneObject* text = MakeUI("Text", o);
    text->AddComponent<engine::TextLabel>();
    text->AddComponent<TextAdapter>();
    if (button) MakeUI("Icon", o)->AddComponent<engine::Image>();
    return element;
}

inline std::string LabelOf(const Button* button) {
    return button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->text();
}

// The scene the menu tests share. BuildScreens attaches input to the fixture's engine and puts a screen
// manager over a root screen; BuildMenus adds the shared message, options and loading menus, hidden as the
// game's templates have them, and an element generator with default button and text templates. The fixture
// owns the driver (and whatever must outlive it, such as a data folder) and calls both from SetUp; input
// is detached again in TearDown.
class MenuTestScene : public ::testing::Test {
protected:
    void BuildScreens(engine::HeadlessDriver& driver) {
        driver_ = &driver;
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        screens = engine::SceneObject::Create("Screens")->AddComponent<ScreenManager>();
        base = engine::SceneObject::Create("Base")->AddComponent<RootScreen>();
        engine::Ref<RootScreen> root(base);
        screens->SetStack([root]() -> Screen* { return root.Get(); });
    }

    void BuildMenus() {
        // The element templates are cloned, which needs their types' factories.
        engine::TypeRegistry::Of<SizeSyncElement>();
        engine::TypeRegistry::Of<SizeClamp>();
        engine::TypeRegistry::Of<Button>();
        engine::TypeRegistry::Of<TextAdapter>();

        auto* msgObject = engine::SceneObject::Create("Message");
        message = msgObject->AddComponent<MessageMenu>();
        message->holder = engine::SceneObject::Create("Holder", msgObject->transform());
        message->holder->SetActive(false);
        message->background = message->holder->AddComponent<engine::Image>();
        message->closeButtonBlack = engine::SceneObject::Create("Black", message->holder->transform());
        message->closeButtonTranslucent =
            engine::SceneObject::Create("Translucent", message->holder->transform());
        message->text = engine::SceneObject::Create("Text", message->holder->transform())
                            ->AddComponent<engine::TextLabel>();

        engine::SceneObject* optObject = MakeUI("Options", nullptr);
        options = optObject->AddComponent<OptionsMenu>();
        options->holder = engine::RectTransform::Of(*MakeUI("Holder", optObject));
        options->holder->sceneObject()->SetActive(false);
        engine::SceneObject* close = MakeUI("Close", options->holder->sceneObject());
        options->closeButton = close->AddComponent<Button>();
        close->AddComponent<engine::TextLabel>();
        options->closeButtonText = close->AddComponent<TextAdapter>();
        options->contentHolder =
            engine::RectTransform::Of(*MakeUI("ContentHolder", options->holder->sceneObject()));
        engine::SceneObject* pattern = MakeUI("ContentTemplate", optObject);
        pattern->SetActive(false);
        options->holderTemplate = engine::RectTransform::Of(*pattern);

        auto* loadObject = engine::SceneObject::Create("Loading");
        loading = loadObject->AddComponent<LoadingMenu>();
        loading->menuHolder = engine::SceneObject::Create("Holder", loadObject->transform());
        loading->menuHolder->SetActive(false);
        loading->text = engine::SceneObject::Create("Text", loading->menuHolder->transform())
                            ->AddComponent<engine::TextLabel>();

        // The registry takes its menus when it is created, so it wakes only once they are set.
        auto* registry = engine::SceneObject::Create("Menus");
        registry->SetActive(false);
        auto* menu = registry->AddComponent<Menu>();
        menu->readMenu = message;
        menu->optionsMenu = options;
        menu->loadingMenu = loading;
        auto* generator = registry->AddComponent<ElementGenerator>();
        generator->defaultButton = MakeElementTemplate("Default Button", true);
        generator->defaultText = MakeElementTemplate("Default Text", false);
        registry->SetActive(true);
    }

    void TearDown() override {
        if (!driver_) return;
        engine::Input::Detach(driver_->engine());
        engine::Input::Reset();
        driver_ = nullptr;
    }

    // Escape down for a frame, then up for a frame.
    void PressEscape() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        driver_->Step();
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        driver_->Step();
    }

    // The buttons of the options menu's built content; none while it has no content.
    std::vector<Button*> Buttons() const {
        if (!options->content) return {};
        return options->content->sceneObject()->GetComponentsInChildren<Button>();
    }

    ScreenManager* screens = nullptr;
    RootScreen* base = nullptr;
    MessageMenu* message = nullptr;
    OptionsMenu* options = nullptr;
    LoadingMenu* loading = nullptr;

private:
    engine::HeadlessDriver* driver_ = nullptr;
};

}  // namespace Tavo::testing
