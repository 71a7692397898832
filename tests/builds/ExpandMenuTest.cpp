/*
 * Checks how a menu's expanded value follows its own calls, its object's active state and its
 * component's enabled state. Opening a menu also collapses the menus in its toClose list, and that
 * list works in one direction only.
 */
#include "src/builds/ExpandMenu.h"

#include "src/builds/BuildFields.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

// Three menus of one group: the first closes the other two when it opens.
class ExpandMenuTest : public ::testing::Test {
protected:
    ExpandMenuTest() {
        BuildFields::Register();
        // The loop takes each slot by reference so that the array itself is filled. All three
        // menus must exist before the first one's toClose list copies their pointers.
        for (ExpandMenu*& menu : menus)
            menu = engine::SceneObject::Create("Menu")->AddComponent<ExpandMenu>();
        menus[0]->toClose = {menus[1], menus[2]};
    }

    engine::HeadlessDriver driver;
    ExpandMenu* menus[3]{};
};

TEST_F(ExpandMenuTest, OpeningCollapsesTheMenusItClosesAndLeavesOthers) {
    menus[1]->Open();
    menus[2]->Open();
    EXPECT_TRUE(menus[1]->expanded.Value() && menus[2]->expanded.Value());

    menus[0]->Open();
    EXPECT_TRUE(menus[0]->expanded.Value());
    EXPECT_FALSE(menus[1]->expanded.Value());
    EXPECT_FALSE(menus[2]->expanded.Value());

    // The others list nobody, so opening one leaves the first open.
    menus[1]->Open();
    EXPECT_TRUE(menus[0]->expanded.Value());
}

TEST_F(ExpandMenuTest, ToggleSwitchesBetweenOpenAndClosed) {
    menus[1]->Open();
    // Toggling a collapsed menu does what Open() does, including collapsing menu 1 from the close
    // list.
    menus[0]->ToggleExpanded();
    EXPECT_TRUE(menus[0]->expanded.Value());
    EXPECT_FALSE(menus[1]->expanded.Value());
    menus[0]->ToggleExpanded();
    EXPECT_FALSE(menus[0]->expanded.Value());
}

TEST_F(ExpandMenuTest, HidingTheMenuOrSwitchingItOffCollapsesIt) {
    menus[0]->Open();
    menus[0]->sceneObject()->SetActive(false);
    EXPECT_FALSE(menus[0]->expanded.Value());

    menus[1]->Open();
    menus[1]->SetEnabled(false);
    EXPECT_FALSE(menus[1]->expanded.Value());
}

}  // namespace
}  // namespace Tavo
