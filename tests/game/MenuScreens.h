#pragma once
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace Tavo::testing
