/*
 * Checks the resource panel from the inside out. The first half fills ResourceDrawer::BarState
 * with plain numbers and looks at which tanks share a bar, in what order and with what count. The
 * second half puts the whole drawer into a scene stepped by a headless driver, with templates made
 * in code, and reads the rows back from its holder. There a test makes a player, adds groups to
 * the rocket's list, raises the regroup event and steps a frame; later changes, such as warp,
 * seats or airtime, must then show in the same panel.
 */
#include "src/world/scene/hud/ResourceDrawer.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/RocketResources.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::World {
namespace {

// A bar source that is nothing but its numbers.
class FakeSource : public I_ResourceBarSource {
public:
    FakeSource(const Tavo::ResourceType* type, double percent, float wetMass)
        : type_(type), wetMass_(wetMass) {
        percent_.localValue = percent;
    }
    float WetMass() const override { return wetMass_; }
    Variables::Double_Reference& PercentVariable() override { return percent_; }
    const Tavo::ResourceType* ResourceType() const override { return type_; }

private:
    const Tavo::ResourceType* type_;
    float wetMass_;
    // Owned by the source, since PercentVariable hands out a reference that has to stay good for
    // as long as a state points at the source.
    Variables::Double_Reference percent_;
};

// One drawn bar without its key and source, copied out so that the list outlives a state that was
// only a temporary.
struct Bar {
    const ResourceType* type;
    int count;
};

// The state of `sources` as the drawer builds it: stacking when asked, then the merge.
ResourceDrawer::BarState Build(std::vector<FakeSource>& sources, bool stacking) {
    ResourceDrawer::BarState state;
    // Set before the first source goes in, because the key a source gets depends on it: with
    // stacking off, the first part of the key is a running number instead of the fill. The state
    // keeps pointers to the sources, so the vector must outlive it and must not grow meanwhile.
    state.stackResourceBarsAtAll = stacking;
    for (FakeSource& source : sources) state.AddSource(source);
    state.MergeStacks();
    return state;
}

// Flattens the state in drawing order, type by type and by key within a type. The tests that index
// into the result rely on that order.
std::vector<Bar> Bars(const ResourceDrawer::BarState& state) {
    std::vector<Bar> bars;
    for (const auto& [type, entries] : state.types)
        for (const auto& [key, entry] : entries) bars.push_back({type, entry.count});
    return bars;
}

class BarStateTest : public ::testing::Test {
protected:
    // Told apart by address alone, so they need no names here.
    ResourceType fuel, solid, oxygen;
};

TEST_F(BarStateTest, EverySourceGetsItsOwnBarUpToSixGroups) {
    std::vector<FakeSource> sources;
    for (int i = 0; i < 6; ++i) sources.emplace_back(&fuel, 0.5, 10.0f);  // all equal, yet six bars
    const std::vector<Bar> bars = Bars(Build(sources, false));
    ASSERT_EQ(bars.size(), 6u);
    for (const Bar& bar : bars) EXPECT_EQ(bar.count, 1);
}

// Seven tanks fall into four stacks: 0.25 three times, 0.5 twice, and two full ones kept apart by
// their mass of 10 and 20. Four bars are too few for the later merge, which would have ignored the
// mass.
TEST_F(BarStateTest, StackingSharesBarsOfEqualFillAndWetMass) {
    std::vector<FakeSource> sources{
        {&fuel, 0.5, 10},  {&fuel, 0.25, 10}, {&fuel, 0.5, 10}, {&fuel, 0.25, 10},
        {&fuel, 0.25, 10}, {&fuel, 1.0, 10},  {&fuel, 1.0, 20},
    };
    const ResourceDrawer::BarState state = Build(sources, true);
    const std::vector<Bar> bars = Bars(state);
    // In key order: fill first, then wet mass.
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[0].count, 3);  // 0.25
    EXPECT_EQ(bars[1].count, 2);  // 0.5
    EXPECT_EQ(bars[2].count, 1);  // full, 10 t
    EXPECT_EQ(bars[3].count, 1);  // full, 20 t
    // The bar shows the first source put under its key.
    EXPECT_EQ(state.Find(&fuel)->front().second.source, &sources[1]);
}

TEST_F(BarStateTest, FillsWithinATenThousandthShareABar) {
    std::vector<FakeSource> sources{{&fuel, 0.50004, 10}, {&fuel, 0.49996, 10}, {&fuel, 0.50006, 10.00004f}};
    const std::vector<Bar> bars = Bars(Build(sources, true));
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].count, 2);
    EXPECT_EQ(bars[1].count, 1);
}

// The nine tanks first stack into eight bars: seven of fuel, one per mass with mass 1 holding two
// tanks, and one of solid. Eight is over the limit of six, so the fuel stacks of equal fill become
// one bar. Its count is 7, the number of stacks, although eight fuel tanks went in.
TEST_F(BarStateTest, SevenBarsOrMoreMergeEqualFillsWhateverTheirMass) {
    std::vector<FakeSource> sources;
    for (int mass = 1; mass <= 7; ++mass) sources.emplace_back(&fuel, 0.5, static_cast<float>(mass));
    sources.emplace_back(&fuel, 0.5, 1.0f);   // a second of the first stack
    sources.emplace_back(&solid, 1.0, 3.0f);  // another type keeps its bar
    const ResourceDrawer::BarState state = Build(sources, true);
    const std::vector<Bar> bars = Bars(state);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].type, &fuel);
    EXPECT_EQ(bars[0].count, 7) << "the stacks merged, not the tanks";
    EXPECT_EQ(state.Find(&fuel)->front().second.source, &sources[6]) << "the last stack merged in";
    EXPECT_EQ(bars[1].type, &solid);

    // Six bars in all stay apart.
    std::vector<FakeSource> six(sources.begin(), sources.begin() + 6);
    EXPECT_EQ(Bars(Build(six, true)).size(), 6u);
}

TEST_F(BarStateTest, WithoutStackingSevenBarsDoNotMerge) {
    // Six groups and a booster: seven bars, but every first key is a counter of its own.
    std::vector<FakeSource> sources;
    // Equal in fill and mass on purpose: if the merge compared fills here, a single bar would be
    // left.
    for (int i = 0; i < 7; ++i) sources.emplace_back(&fuel, 0.5, 10.0f);
    EXPECT_EQ(Bars(Build(sources, false)).size(), 7u);
}

TEST_F(BarStateTest, TypesKeepTheOrderTheyWereFirstMet) {
    // The second solid source comes after fuel, but it joins the place its type already has and
    // does not move it.
    std::vector<FakeSource> sources{{&solid, 1, 1}, {&fuel, 1, 1}, {&solid, 0.5, 1}, {&oxygen, 1, 1}};
    const ResourceDrawer::BarState state = Build(sources, false);
    std::vector<const ResourceType*> order;
    for (const auto& [type, entries] : state.types) order.push_back(type);
    EXPECT_EQ(order, (std::vector<const ResourceType*>{&solid, &fuel, &oxygen}));
}

TEST_F(BarStateTest, ARefilledStateHoldsOnlyItsNewBars) {
    // Other types, other counts, stacking and merging on and off, in turn through one kept state.
    std::vector<FakeSource> merged;
    for (int mass = 1; mass <= 8; ++mass) merged.emplace_back(&fuel, 0.5, static_cast<float>(mass));
    std::vector<FakeSource> mixed{{&solid, 1, 1}, {&fuel, 0.2, 1}, {&solid, 0.5, 1}, {&oxygen, 1, 3}};
    std::vector<FakeSource> stacked{{&oxygen, 0.5, 10}, {&oxygen, 0.5, 10}, {&fuel, 0.25, 10}};
    std::vector<FakeSource> none;
    struct Fill {
        std::vector<FakeSource>* sources;
        bool stacking;
    };
    // The order makes the kept state shrink and grow in turn: one type, then three, two, none and
    // three again. Rows, counts or keys left over from an earlier fill would show up as a
    // difference from the fresh state.
    const Fill fills[] = {{&merged, true}, {&mixed, false},  {&stacked, true}, {&none, false},
                          {&mixed, true},  {&merged, false}, {&stacked, false}};
    ResourceDrawer::BarState kept;
    for (const Fill& fill : fills) {
        kept.Reset();
        kept.stackResourceBarsAtAll = fill.stacking;
        for (FakeSource& source : *fill.sources) kept.AddSource(source);
        kept.MergeStacks();
        // Built from the very same source objects, so that even the source pointers can be
        // compared.
        const ResourceDrawer::BarState fresh = Build(*fill.sources, fill.stacking);
        ASSERT_EQ(kept.types.size(), fresh.types.size());
        for (std::size_t t = 0; t < kept.types.size(); ++t) {
            EXPECT_EQ(kept.types[t].first, fresh.types[t].first);
            ASSERT_EQ(kept.types[t].second.size(), fresh.types[t].second.size());
            for (std::size_t b = 0; b < kept.types[t].second.size(); ++b) {
                // Without stacking the key holds a running number, so the keys agree only if Reset
                // starts that number over.
                EXPECT_EQ(kept.types[t].second[b].first, fresh.types[t].second[b].first);
                EXPECT_EQ(kept.types[t].second[b].second.source, fresh.types[t].second[b].second.source);
                EXPECT_EQ(kept.types[t].second[b].second.count, fresh.types[t].second[b].second.count);
            }
        }
        EXPECT_FALSE(kept.LayoutDiffers(fresh));
    }
}

// KeyNumber multiplies by 10000 and rounds, so 0.00016 becomes 1.6 and then 2. NaN and the
// infinities give 0, since NaN does not even equal itself and would break the order of the keys.
// Huge values stop at 9e18, just below the top of a 64-bit integer, because converting a double
// beyond that range is undefined in C++.
TEST_F(BarStateTest, NumbersWithoutAValueKeyAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int64_t key;
    };
    const Case cases[] = {{nan, 0},     {inf, 0},      {-inf, 0},
                          {0.00004, 0}, {0.00016, 2},  {0.25, 2500},
                          {1, 10000},   {-0.5, -5000}, {1e300, 9000000000000000000}};
    for (const Case& c : cases) EXPECT_EQ(ResourceDrawer::KeyNumber(c.value), c.key) << c.value;

    std::vector<FakeSource> sources{{&fuel, nan, std::numeric_limits<float>::quiet_NaN()}, {&fuel, 0, 0}};
    const std::vector<Bar> bars = Bars(Build(sources, true));
    ASSERT_EQ(bars.size(), 1u) << "an unknown fill stacks with an empty tank";
    EXPECT_EQ(bars[0].count, 2);
}

// LayoutDiffers tells the drawer whether its rows must be rebuilt. It looks at the types, their
// order, the number of bars and their counts; a fill or a mass that moved is no reason to rebuild,
// as the existing bars can show it.
TEST_F(BarStateTest, OnlyTheLayoutCountsAsAChange) {
    std::vector<FakeSource> before{{&fuel, 0.5, 10}, {&fuel, 0.5, 10}, {&solid, 1, 2}};
    std::vector<FakeSource> fills{{&fuel, 0.1, 10}, {&fuel, 0.9, 12}, {&solid, 0.3, 2}};
    std::vector<FakeSource> fewer{{&fuel, 0.5, 10}, {&solid, 1, 2}};
    std::vector<FakeSource> swapped{{&solid, 1, 2}, {&fuel, 0.5, 10}, {&fuel, 0.5, 10}};
    const ResourceDrawer::BarState drawn = Build(before, false);
    EXPECT_FALSE(Build(fills, false).LayoutDiffers(drawn)) << "other fills and masses, same bars";
    EXPECT_TRUE(Build(fewer, false).LayoutDiffers(drawn));
    EXPECT_TRUE(Build(swapped, false).LayoutDiffers(drawn)) << "types in another order";
    EXPECT_TRUE(ResourceDrawer::BarState{}.LayoutDiffers(drawn));

    // Stacked: counts changing under the same number of bars is a change.
    std::vector<FakeSource> twoAndOne{{&fuel, 0.5, 10}, {&fuel, 0.5, 10}, {&fuel, 0.2, 10}};
    // Both sides have two fuel bars, but in key order, 0.2 before 0.5, the counts go from 1 and 2
    // to 2 and 1. The count texts would be stale without a rebuild.
    std::vector<FakeSource> oneAndTwo{{&fuel, 0.5, 10}, {&fuel, 0.2, 10}, {&fuel, 0.2, 10}};
    EXPECT_TRUE(Build(oneAndTwo, true).LayoutDiffers(Build(twoAndOne, true)));
}

// The panel over the player: title rows and bars made from small templates, the attach point of the
// temperature bars and the plant-flag button.
class ResourceDrawerTest : public ::testing::Test {
protected:
    ResourceDrawerTest() {
        WorldFields::Register();
        clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
        controller = engine::SceneObject::Create("Player")->AddComponent<PlayerController>();
        fuel->displayName.TranslatableName = "Liquid Fuel";
        // The titles expected in the tests are these very words with a colon after them.
        fuel->displayName.plainText = true;
        solid->displayName.TranslatableName = "Solid Fuel";
        solid->displayName.plainText = true;

        titleTemplate = engine::SceneObject::Create("Title Row");
        // The text sits on a child of the title row, while a bar row carries its ProgressBar on
        // the row itself. Shown tells the two kinds of row apart by that.
        auto* text = engine::SceneObject::Create("Text", titleTemplate->transform());
        text->AddComponent<engine::TextLabel>();
        text->AddComponent<TextAdapter>();
        titleTemplate->SetActive(false);
        auto* barObject = engine::SceneObject::Create("Bar Row");
        auto* bar = barObject->AddComponent<ProgressBar>();
        bar->bar = engine::SceneObject::Create("Fill", barObject->transform())->AddComponent<engine::Image>();
        auto* count = engine::SceneObject::Create("Count", barObject->transform());
        count->AddComponent<engine::TextLabel>();
        bar->countText = count->AddComponent<TextAdapter>();
        barObject->SetActive(false);

        auto* root = engine::SceneObject::Create("Resource Drawer");
        // Kept inactive until the holder, the templates, the attach point and the button are all
        // assigned, so that the drawer is switched on with its fields in place.
        root->SetActive(false);
        holder = engine::SceneObject::Create("Resources", root->transform());
        attach =
            engine::SceneObject::Create("Attach", root->transform())->AddComponent<engine::RectTransform>();
        auto* flag = engine::SceneObject::Create("Plant Flag", root->transform());
        flagButton = flag->AddComponent<Button>();
        drawer = root->AddComponent<ResourceDrawer>();
        drawer->resourcesHolder = holder;
        drawer->titleRowTemplate = titleTemplate;
        drawer->barTemplate = bar;
        drawer->temperatureMenuAttachPoint = attach;
        drawer->plantFlagButton = flagButton;
        root->SetActive(true);
    }
    // The pointer is static and outlasts the fixture. It is cleared here, before the members are
    // destroyed, so that the next test does not start with the controller of this one.
    ~ResourceDrawerTest() override { PlayerController::main = nullptr; }

    // The player's rocket: a capsule with an external seat, and its resources holding the groups.
    Rocket* PlayerRocket() {
        Part* capsule = testing::StandInRockets::MakePart("Capsule");
        crew = capsule->sceneObject()->AddComponent<CrewModule>();
        // Seat 0 is inside the capsule and seat 1 outside. The external one carries suit
        // resources, and a fuel row is expected for that seat alone.
        crew->seats.resize(2);
        crew->seats[1].externalSeat = true;
        crew->seats[1].resources = engine::SceneObject::Create("Suit")->AddComponent<Astronaut_Resources>();
        rocket = rockets.MakeRocket({capsule}, {});
        resources = rocket->sceneObject()->AddComponent<RocketResources>();
        rocket->resources = resources;
        // Done last, so that whatever reacts to the new player finds the seats and the resources
        // already on the rocket.
        controller->player.SetValue(rocket);
        return rocket;
    }
    // Needs PlayerRocket first, as it adds to that rocket's resources. It only appends to the list
    // and raises no event; that is left to Regroup or to the next frame.
    ResourceModule* Group(const std::shared_ptr<ResourceType>& type, double percent, double wetMass) {
        auto* group = engine::SceneObject::Create("Group")->AddComponent<ResourceModule>();
        group->resourceType = type;
        group->wetMass.SetValue(wetMass);
        group->resourcePercent.SetValue(percent);
        resources->localGroups.push_back(group);
        return group;
    }
    // Raises the event for the groups that were put straight into the list, then runs a frame,
    // because the rows are rebuilt at the end of one.
    void Regroup() {
        resources->onGroupsSetup.Invoke();
        driver.Step();
    }

    // What the container shows, in order: titles as their text, bars as "bar" and their count text.
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < holder->transform()->childCount(); ++i) {
            engine::SceneObject* row = holder->transform()->GetChild(i)->sceneObject();
            // Rows are reused and may stay under the holder switched off, so those do not count as
            // shown.
            if (!row->activeSelf()) continue;
            if (auto* bar = row->GetComponent<ProgressBar>())
                rows.push_back("bar " + bar->countText->Text());
            else
                rows.push_back(row->GetComponentInChildren<TextAdapter>(true)->Text());
        }
        return rows;
    }
    // Gives the bars themselves, in the order of Shown, so that a test can read their fill and can
    // tell whether a rebuild kept the same objects.
    std::vector<ProgressBar*> ShownBars() const {
        std::vector<ProgressBar*> bars;
        for (std::size_t i = 0; i < holder->transform()->childCount(); ++i) {
            engine::SceneObject* row = holder->transform()->GetChild(i)->sceneObject();
            if (auto* bar = row->GetComponent<ProgressBar>(); bar && row->activeSelf()) bars.push_back(bar);
        }
        return bars;
    }
    float AttachY() const { return attach->transform()->localPosition().y; }

    // First among the members, so it is built before the others and destroyed after them. The
    // plain pointers further down own nothing.
    engine::HeadlessDriver driver{0.02f};
    testing::StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = std::make_shared<ResourceType>();
    std::shared_ptr<ResourceType> solid = std::make_shared<ResourceType>();
    WorldTime* clock = nullptr;
    PlayerController* controller = nullptr;
    engine::SceneObject* titleTemplate = nullptr;
    engine::SceneObject* holder = nullptr;
    engine::RectTransform* attach = nullptr;
    Button* flagButton = nullptr;
    ResourceDrawer* drawer = nullptr;
    Rocket* rocket = nullptr;
    RocketResources* resources = nullptr;
    CrewModule* crew = nullptr;
};

using Rows = std::vector<std::string>;

TEST_F(ResourceDrawerTest, SixGroupsShowABarEachUnderTheirTitles) {
    driver.Step();
    EXPECT_EQ(AttachY(), ResourceDrawer::kAttachLow) << "nothing to show yet";
    PlayerRocket();
    for (int i = 0; i < 5; ++i) Group(fuel, 0.5, 10);
    Group(solid, 1.0, 4);
    Regroup();
    // Five equal fuel tanks still get a bar each, because stacking starts at seven groups and
    // there are six here. A bar that stands for one tank has an empty count text, hence "bar "
    // with nothing after the blank.
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar ", "bar ", "bar ", "bar ", "bar ", "Solid Fuel:", "bar "}));
    EXPECT_EQ(AttachY(), ResourceDrawer::kAttachHigh);
}

// With the seventh group stacking is on: three tanks at 0.5, two full ones of mass 10, one full
// one of mass 20, and the solid one. That makes four bars, too few to merge further, so the two
// masses of full fuel tanks stay apart.
TEST_F(ResourceDrawerTest, SevenGroupsStackEqualTanksWithACount) {
    PlayerRocket();
    for (int i = 0; i < 3; ++i) Group(fuel, 0.5, 10);
    for (int i = 0; i < 2; ++i) Group(fuel, 1.0, 10);
    Group(fuel, 1.0, 20);
    Group(solid, 0.75, 4);
    Regroup();
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar 3x", "bar 2x", "bar ", "Solid Fuel:", "bar "}));
}

TEST_F(ResourceDrawerTest, BarsFollowTheirFillAndOnlyALayoutChangeRebuilds) {
    PlayerRocket();
    ResourceModule* a = Group(fuel, 0.5, 10);
    Group(fuel, 0.25, 10);
    Regroup();
    // Kept across the changes below, to compare the row objects before and after a rebuild.
    const std::vector<ProgressBar*> bars = ShownBars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0]->bar->fillAmount(), 0.5f);

    bars[1]->countText->SetText("untouched");  // a rebuild would write it again
    a->resourcePercent.SetValue(0.125);
    driver.Step();
    EXPECT_FLOAT_EQ(bars[0]->bar->fillAmount(), 0.125f);
    EXPECT_EQ(bars[1]->countText->Text(), "untouched");

    Group(fuel, 1.0, 10);  // a third bar: rebuilt at the end of the frame, rows reused
    driver.Step();
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar ", "bar ", "bar "}));
    // The same object is in first place again, so the rebuild filled the old row instead of making
    // a new one.
    EXPECT_EQ(ShownBars()[0], bars[0]);
}

TEST_F(ResourceDrawerTest, WarpOnRailsTakesTheRocketRowsAndKeepsTheCrewRows) {
    PlayerRocket();
    crew->seats[1].astronaut.SetValue(std::string("Ann"));
    Group(fuel, 0.5, 10);
    Regroup();
    // The crew's rows come first. The empty entry is a title row without text that separates them
    // from the rocket's own.
    EXPECT_EQ(Shown(), (Rows{"Fuel:", "bar ", "", "Liquid Fuel:", "bar "}));

    clock->realtimePhysics.SetValue(false);
    driver.Step();
    // The separating row goes together with the rocket's rows, since nothing is left below it to
    // set apart.
    EXPECT_EQ(Shown(), (Rows{"Fuel:", "bar "}));
    EXPECT_EQ(AttachY(), ResourceDrawer::kAttachHigh) << "the crew row still needs the room";

    clock->realtimePhysics.SetValue(true);
    driver.Step();
    EXPECT_EQ(Shown(), (Rows{"Fuel:", "bar ", "", "Liquid Fuel:", "bar "}));
}

TEST_F(ResourceDrawerTest, BoardingAnExternalSeatRedrawsWithItsFuelRow) {
    PlayerRocket();
    Group(fuel, 0.5, 10);
    Regroup();
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar "}));

    // Seated as boarding seats an astronaut: the name, then the suit's fuel into the seat.
    crew->SetAstronaut(crew->seats[1], "Ann", 0.4, 20);
    EXPECT_EQ(Shown(), (Rows{"Fuel:", "bar ", "", "Liquid Fuel:", "bar "})) << "redrawn at once";
    // No frame has run since boarding, and the fuel reaches the seat after the name that triggers
    // the redraw. The bar must therefore follow the value and not keep what it read when the row
    // was made.
    EXPECT_FLOAT_EQ(ShownBars()[0]->bar->fillAmount(), 0.4f);

    // An empty name means an empty seat, and its rows go within the same call, again without a
    // frame.
    crew->seats[1].astronaut.SetValue(std::string());
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar "}));
    crew->SetAstronaut(crew->seats[0], "Bob", 0.9, 20);  // inside: no fuel row
    EXPECT_EQ(Shown(), (Rows{"Liquid Fuel:", "bar "}));
}

TEST_F(ResourceDrawerTest, AnAstronautOnEvaShowsItsFuelAndTheFlagButtonWhileStanding) {
    auto* object = engine::SceneObject::Create("Astronaut");
    // Inactive until the resources are assigned, so that the astronaut is never switched on
    // without them.
    object->SetActive(false);
    auto* astronaut = object->AddComponent<Astronaut_EVA>();
    astronaut->resources = object->AddComponent<Astronaut_Resources>();
    object->SetActive(true);
    astronaut->resources->fuelPercent.SetValue(0.75);
    astronaut->airtime = 1.5f;
    controller->player.SetValue(astronaut);
    driver.Step();
    EXPECT_EQ(Shown(), (Rows{"Fuel:", "bar "}));
    EXPECT_FLOAT_EQ(ShownBars()[0]->bar->fillAmount(), 0.75f);
    EXPECT_TRUE(flagButton->sceneObject()->activeSelf());
    // Airtime decides whether the button can be used, not whether it is seen: at 1.5 it is visible
    // but disabled, and at 0 the next frame enables it.
    EXPECT_FALSE(flagButton->isEnabled) << "in the air";
    EXPECT_EQ(AttachY(), ResourceDrawer::kAttachHigh);

    astronaut->airtime = 0;
    driver.Step();
    EXPECT_TRUE(flagButton->isEnabled);

    // Leaving real-time physics hides the button from within SetValue; no step comes between the
    // change and the check.
    clock->realtimePhysics.SetValue(false);
    EXPECT_FALSE(flagButton->sceneObject()->activeSelf());

    // Losing the player empties the panel at once: the holder goes off, the drawer disables itself
    // and the attach point drops back to its low place.
    controller->player.SetValue(nullptr);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FALSE(drawer->enabled());
    EXPECT_EQ(AttachY(), ResourceDrawer::kAttachLow);
}

}  // namespace
}  // namespace Tavo::World
