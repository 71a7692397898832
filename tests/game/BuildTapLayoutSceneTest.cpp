// What a tap in the build scene opens or adds is drawn at its final size in the frame of the tap, on the
// narrow window and a wide one, headless: nothing shows a frame at its template's size or beside what it
// replaced.
#include "src/builds/ExpandMenu.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "tests/game/MenuScreens.h"
#include "tests/game/TutorialGame.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tavo {
namespace {

using testing::MenuScreen;

class BuildTapLayoutSceneTest : public testing::TutorialGame, public ::testing::WithParamInterface<MenuScreen> {
protected:
    struct Sized {
        std::string path;
        engine::Vector2 size;
    };
    using Sizes = std::unordered_map<const engine::RectTransform*, Sized>;

    engine::SceneObject* Ui() const { return manager->menuButton->transform()->parent()->sceneObject(); }
    engine::SceneObject* Named(const char* name) const {
        for (const engine::Transform* t : Ui()->GetComponentsInChildren<engine::Transform>())
            if (t->sceneObject()->name() == name) return t->sceneObject();
        return nullptr;
    }

    // Every shown rectangle of every loaded scene, by its path of names.
    Sizes Shown() {
        Sizes sizes;
        engine::Scenes& scenes = driver.engine().scenes();
        for (size_t s = 0; s < scenes.loadedCount(); ++s)
            for (const engine::SceneObject* root : scenes.GetLoaded(s)->GetRootObjects())
                for (const engine::RectTransform* rect : root->GetComponentsInChildren<engine::RectTransform>()) {
                    std::string path;
                    for (const engine::Transform* t = rect->transform(); t; t = t->parent())
                        path = t->sceneObject()->name() + "/" + path;
                    sizes[rect] = {path, rect->rect().size()};
                }
        return sizes;
    }
    // What the frame of the tap drew keeps its size over the next frames (only an animation's scale may
    // still change, which sizes do not see).
    void ExpectSizesHoldAfterTheTap() {
        const Sizes drawn = Shown();
        driver.StepFrames(3);
        for (const auto& [rect, later] : Shown()) {
            const auto at = drawn.find(rect);
            if (at == drawn.end()) continue;
            const engine::Vector2 first = at->second.size;
            EXPECT_TRUE(std::abs(first.x - later.size.x) < 0.5f && std::abs(first.y - later.size.y) < 0.5f)
                << later.path << " drawn " << first.x << "x" << first.y << ", then " << later.size.x << "x"
                << later.size.y;
        }
    }
};

TEST_P(BuildTapLayoutSceneTest, WhatATapOpensIsDrawnAtItsSizeInTheFrameOfTheTap) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildOnScreen(GetParam().width, GetParam().height, false, 3));
    Design({"Fuel Tank_0_0", "Capsule_0_0"});
    driver.StepFrames(3);
    const auto openMenu = [this] {
        ClickOn(manager->menuButton->sceneObject());
        driver.StepFrames(3);
    };
    const auto tapMenuButton = [this](const char* label) {
        Button* button = MenuButton(label);
        ASSERT_NE(button, nullptr) << label;
        ClickOn(button->sceneObject());
    };
    const auto closeMenus = [this] {
        ScreenManager::main->CloseStack();
        driver.StepFrames(3);
    };
    struct Tap {
        const char* what;
        std::function<void()> before, tap, after;
    };
    const std::vector<Tap> taps{
        {"the build menu", [] {}, [this] { ClickOn(manager->menuButton->sceneObject()); }, closeMenus},
        // One options dialog over another: the one left must not stay in the panel for a frame.
        {"the example rockets over the build menu", openMenu, [&] { tapMenuButton("Example Rockets"); },
         closeMenus},
        {"the clear question over the build menu", openMenu, [&] { tapMenuButton("Clear"); }, closeMenus},
        {"the blueprints list", openMenu, [&] { tapMenuButton("Load Blueprint"); }, closeMenus},
        {"the picker's categories", [] {},
         [this] { ClickOn(manager->pickGrid->categoriesMenu->transform()->parent()->sceneObject()); },
         [this] {
             manager->pickGrid->categoriesMenu->expandMenu->Close();
             driver.StepFrames(3);
         }},
        {"the staging list", [] {}, [this] { ClickOn(Named("Staging Button")); }, [] {}},
        // The staging list is open from the row before.
        {"a new stage", [] {},
         [this] {
             engine::SceneObject* add = Named("Add Stage Fixed");
             ClickOn(add && add->activeInHierarchy() ? add : Named("Add Stage"));
         },
         [this] {
             ClickOn(Named("Staging Button"));
             driver.StepFrames(3);
         }},
        {"the selection's column", [] {}, [this] { ClickAt(At({10, 1}).pixel); }, [] {}},
    };
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.what);
        tap.before();
        tap.tap();
        ExpectSizesHoldAfterTheTap();
        tap.after();
    }
}

// The narrow window a desktop opens and a wide one.
inline constexpr MenuScreen kTapScreens[] = {testing::kMenuScreens[1], testing::kMenuScreens[2]};
INSTANTIATE_TEST_SUITE_P(Screens, BuildTapLayoutSceneTest, ::testing::ValuesIn(kTapScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
