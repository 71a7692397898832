#pragma once
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tavo::testing {

struct MenuScreen {
    const char* name;
    int width, height;
};

// A phone held upright, the narrow window a desktop opens, a wide window and a tall phone.
inline constexpr MenuScreen kMenuScreens[] = {
    {"PhoneUpright", 540, 960},
    {"NarrowWindow", 405, 720},
    {"Wide", 1280, 720},
    {"TallPhone", 1080, 2340},
};

inline std::string MenuScreenName(const ::testing::TestParamInfo<MenuScreen>& info) {
    return info.param.name;
}

// Every button of the open options menu lies across inside the masked frame that scrolls it up and down:
// a button wider than the frame is cut at its sides.
inline void ExpectOptionsButtonsAcrossTheFrame() {
    OptionsMenu* menu = Menu::options.Get();
    ASSERT_TRUE(menu && menu->content && menu->contentHolder);
    const Box frame = ScreenBox(menu->contentHolder->transform()->parent()->sceneObject());
    int buttons = 0;
    for (Button* button : menu->content->sceneObject()->GetComponentsInChildren<Button>()) {
        SCOPED_TRACE(button->sceneObject()->GetComponentInChildren<TextAdapter>(true)->Text());
        const Box box = ScreenBox(button->sceneObject());
        EXPECT_GE(box.min.x, frame.min.x - 0.5f);
        EXPECT_LE(box.max.x, frame.max.x + 0.5f);
        ++buttons;
    }
    EXPECT_GT(buttons, 0) << "the menu is open";
}

// The narrow window and a wide one, where menus have room for their labels on one line.
inline constexpr MenuScreen kLabelScreens[] = {kMenuScreens[1], kMenuScreens[2]};

// Every button label of the open options menu stands on one line, inside its button with room beside it
// and clear of the button's icon.
inline void ExpectOptionsLabelsOnOneLine() {
    OptionsMenu* menu = Menu::options.Get();
    ASSERT_TRUE(menu && menu->content);
    int buttons = 0;
    for (Button* button : menu->content->sceneObject()->GetComponentsInChildren<Button>()) {
        const engine::TextLabel* label = button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true);
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text());
        const float width = label->rectTransform()->rect().width;
        const float oneLine = engine::TextLayout::Measure("A", label->settings()).y;
        EXPECT_LE(engine::TextLayout::Measure(label->text(), label->settings(), width).y, oneLine * 1.01f)
            << "wrapped";
        EXPECT_LE(label->preferredWidth(), width + 0.5f) << "cut at the sides";
        const Box box = ScreenBox(button->sceneObject());
        const Box text = ScreenBox(label->sceneObject());
        EXPECT_GT(text.min.x, box.min.x + 4) << "touches the left edge";
        EXPECT_LT(text.max.x, box.max.x - 4) << "touches the right edge";
        const engine::SceneObject* icon = button->sceneObject()->Find("Icon");
        if (icon && icon->activeInHierarchy()) {
            EXPECT_GT(text.min.x, ScreenBox(icon).max.x + 2) << "touches its icon";
        }
        ++buttons;
    }
    EXPECT_GT(buttons, 0) << "the menu is open";
}

// A window resized or a phone turned while an options menu is open: the menu fits each new screen as it
// would have fitted it at opening, its rows inside the frame, the panel clear of the sides and back at its
// full size where there is room again. `open` opens the menu, `step` runs frames.
inline void ExpectOpenOptionsMenuRefitsOnResize(const std::function<void()>& open,
                                                const std::function<void(int)>& step) {
    const MenuScreen narrow = kMenuScreens[1], wide = kMenuScreens[2], tall = kMenuScreens[3];
    struct Turns {
        MenuScreen openAt;
        std::vector<MenuScreen> then;
    };
    const Turns cases[] = {
        {wide, {narrow, tall, wide}},
        {narrow, {wide, tall, narrow}},
    };
    for (const Turns& turns : cases) {
        SCOPED_TRACE(std::string("opened at ") + turns.openAt.name);
        engine::Display::SetSize(turns.openAt.width, turns.openAt.height);
        step(2);
        open();
        step(3);
        for (const MenuScreen& size : turns.then) {
            SCOPED_TRACE(std::string("then ") + size.name);
            engine::Display::SetSize(size.width, size.height);
            step(3);
            ExpectOptionsButtonsAcrossTheFrame();
            OptionsMenu* menu = Menu::options.Get();
            ASSERT_TRUE(menu && menu->contentHolder);
            engine::SceneObject* panel = menu->contentHolder->transform()->parent()->parent()->sceneObject();
            const Box box = ScreenBox(panel);
            const float margin = 0.015f * size.width;
            EXPECT_GE(box.min.x, margin);
            EXPECT_LE(box.max.x, size.width - margin);
            if (size.width == wide.width) {
                EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "shrunk though the panel has room";
            }
        }
        ScreenManager::main->CloseStack();
        step(2);
    }
}

}  // namespace Tavo::testing
