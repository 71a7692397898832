/*
 * Opens a popup that shows parts in a statistics menu with an arrow beside it, and checks that the
 * menu, the arrow, the returned handle and the subscriptions to the parts' destruction change
 * together. The fixture builds one popup and three parts; the tests open it through a helper whose
 * callbacks log to a shared event list. That list gives the order of openings and closings, while
 * a separate count tells how often the popup's own close method ran.
 */
#include "src/world/scene/PartDrawPopup.h"

#include "tests/parts/stats/StatsMenuBuilder.h"

#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo::World {
namespace {

using testing::StatsMenuBuilder;

// Counts before forwarding to the base, so the real teardown still happens. As Close() is virtual,
// closes that the popup starts itself are counted too.
class CountingPopup : public PartDrawPopup {
public:
    int closes = 0;
    void Close() override {
        ++closes;
        PartDrawPopup::Close();
    }
};

// The popup over a statistics menu built like its template, and three bare parts to show.
class PartDrawPopupTest : public ::testing::Test {
protected:
    // The object stays inactive until the drawer and the arrow are assigned, so that activation
    // finds both in place.
    void SetUp() override {
        PartFields::Register();
        engine::SceneObject* object = engine::SceneObject::Create("Part Draw Popup");
        object->SetActive(false);
        popup = object->AddComponent<CountingPopup>();
        popup->drawer = StatsMenuBuilder::Build();
        popup->attach = engine::SceneObject::Create("Arrow Popup")->AddComponent<AttachWithArrow>();
        object->SetActive(true);
        for (const char* name : {"Tank", "Engine", "Capsule"})
            parts.push_back(engine::SceneObject::Create(name)->AddComponent<Part>());
        driver.Step();
    }

    // The callbacks capture the name by value because the close callback runs long after this
    // method has returned. Show(parts, "all") logs "open all" and later "close all".
    MenuOpenState Show(const std::vector<Part*>& shown, const std::string& name) {
        return popup->Open_DrawPart(
            {}, shown, PartDrawSettings::World,
            [] {
                return engine::Vector2{100, 200};
            },
            false, true, [this, name] { events.push_back("open " + name); },
            [this, name] { events.push_back("close " + name); });
    }
    bool MenuShown() const { return popup->drawer->menuHolder->activeSelf(); }
    // Needs both the enabled flag and a position getter, so losing either one already counts as
    // detached.
    bool Attached() const { return popup->attach->enabled() && popup->attach->positionGetter; }
    // Nothing else here subscribes to the bare parts, so an open popup gives 1 for a shown part
    // and a closed one gives 0.
    std::size_t Listeners(int part) const { return parts[part]->onPartDestroyed.Count(); }
    void DestroyPart(int part) { parts[part]->DestroyPart(false, false, DestructionReason::Intentional); }

    engine::HeadlessDriver driver{0.02f};
    CountingPopup* popup = nullptr;
    std::vector<Part*> parts;
    std::vector<std::string> events;
};

TEST_F(PartDrawPopupTest, DestroyingOneShownPartClosesThePopupAndDropsTheOtherSubscriptions) {
    const MenuOpenState state = Show(parts, "all");
    EXPECT_TRUE(state.isOpen());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Attached());
    EXPECT_EQ(popup->attach->positionGetter(), (engine::Vector2{100, 200}));
    EXPECT_FALSE(popup->drawer->createdObjects.empty()) << "the first part's rows";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Listeners(i), 1u) << i;

    // The middle part goes, so a neighbour on each side in the list has to lose its subscription
    // as well.
    DestroyPart(1);
    EXPECT_FALSE(state.isOpen());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Attached());
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"open all", "close all"}));
    EXPECT_EQ(Listeners(0), 0u);
    EXPECT_EQ(Listeners(2), 0u);

    // A subscription left on this part would run Close() again and raise the count to 2.
    DestroyPart(2);
    EXPECT_EQ(popup->closes, 1) << "the other parts no longer reach the popup";
}

TEST_F(PartDrawPopupTest, OpeningAgainForOtherPartsClosesThePreviousRowsFirst) {
    const MenuOpenState first = Show({parts[0], parts[1]}, "first");
    const MenuOpenState second = Show({parts[2]}, "second");
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"open first", "close first", "open second"}));
    EXPECT_EQ(Listeners(0), 0u);
    EXPECT_EQ(Listeners(1), 0u);
    EXPECT_EQ(Listeners(2), 1u);

    DestroyPart(0);
    EXPECT_TRUE(second.isOpen()) << "a part of the earlier opening is not shown now";
    DestroyPart(2);
    EXPECT_FALSE(second.isOpen());
    // This one close comes from destroying part 2. Replacing the first opening ran its close
    // callback without going through Close(), or the count would be 2.
    EXPECT_EQ(popup->closes, 1);
}

TEST_F(PartDrawPopupTest, WithoutPartsNothingOpensAndTheHandleIsClosed) {
    // A list holding nothing but null pointers has to behave like an empty one.
    const std::vector<std::vector<Part*>> empties = {{}, {nullptr}, {nullptr, nullptr}};
    for (const std::vector<Part*>& none : empties) {
        SCOPED_TRACE(none.size());
        const MenuOpenState state = Show(none, "none");
        EXPECT_FALSE(state.isOpen());
        EXPECT_FALSE(MenuShown());
        EXPECT_FALSE(Attached());
    }
    // A refused opening runs neither callback, so not even a "close none" is logged.
    EXPECT_TRUE(events.empty());

    // Nor does it close what is open.
    const MenuOpenState open = Show({parts[0]}, "tank");
    EXPECT_FALSE(Show({}, "none").isOpen());
    EXPECT_TRUE(open.isOpen());
    EXPECT_TRUE(Attached());
    EXPECT_EQ(popup->closes, 0);
}

TEST_F(PartDrawPopupTest, CloseDetachesTheArrowAndClosesTheRows) {
    // Open() takes a drawing function in place of parts; the count proves that it runs once,
    // during the opening.
    int built = 0;
    const MenuOpenState state = popup->Open(
        {},
        [&built](StatsMenu& menu) {
            ++built;
            menu.DrawText(0, "Hello");
        },
        [] {
            return engine::Vector2{5, 6};
        },
        true, true);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(state.isOpen());
    EXPECT_TRUE(popup->attach->followBuildCamera);
    EXPECT_TRUE(Attached());
    popup->Close();
    EXPECT_FALSE(state.isOpen());
    EXPECT_FALSE(Attached());
    EXPECT_FALSE(MenuShown());
    // Closing also removes the row drawn by the function, where hiding the menu alone would leave
    // it in the list.
    EXPECT_TRUE(popup->drawer->createdObjects.empty());
}

}  // namespace
}  // namespace Tavo::World
