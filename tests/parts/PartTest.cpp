/*
 * Exercises a part on small scene trees built by hand: module lookup, destruction, overheating,
 * initialisation, statistics, outlines, meshes, use events and ownership. Most tests take bare
 * parts from StandInRockets::MakePart, join them through the fixture's rockets where joints
 * matter, and read the outcome from the rockets or the part. Derived fixtures add what a group of
 * tests shares, such as an effect manager or a statistics menu. Small recording modules write into
 * logs owned by the test, so their log pointers must be set before the part calls them.
 */
#include "src/parts/Part.h"

#include "src/parts/geometry/CustomPolygon.h"
#include "src/career/CareerManager.h"
#include "src/parts/PartFields.h"
#include "src/parts/geometry/PolygonData.h"
#include "src/parts/modules/SeparatorPanel.h"
#include "src/parts/rendering/BaseMesh.h"
#include "src/parts/rendering/ModelSetup.h"
#include "src/parts/stats/I_PartStatsDrawer.h"
#include "src/parts/stats/PartStatsGroups.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/EffectManager.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using testing::StandInRockets;

// A module type and an interface of the tests' own, to look up by type.
class ProbeModule : public engine::Behaviour {};
// Not related to engine::Component, so finding a module by this type means crossing from the
// component to an interface it also implements.
class I_Probe {
public:
    virtual ~I_Probe() = default;
};
class ProbeWithInterface : public engine::Component, public I_Probe {};

class PartTest : public ::testing::Test {
protected:
    PartTest() { PartFields::Register(); }

    // A frame lasts 0.25 s, so four frames make one second. The driver is declared before the
    // rockets and therefore exists before them and outlives them.
    engine::HeadlessDriver driver{0.25f};
    StandInRockets rockets;
};

TEST_F(PartTest, ModulesAreFoundOnInactiveChildrenAndCachedForTheLifeOfThePart) {
    Part* part = StandInRockets::MakePart("Tank");
    SceneObject* hidden = SceneObject::Create("Hidden", part->transform());
    hidden->SetActive(false);
    SceneObject* deeper = SceneObject::Create("Deeper", hidden->transform());
    auto* top = part->sceneObject()->AddComponent<ProbeModule>();
    auto* inactive = deeper->AddComponent<ProbeModule>();
    deeper->AddComponent<ProbeWithInterface>();

    // The part's own object comes first, then its children in depth, inactive ones included. This
    // call also fixes the ProbeModule list for the rest of the test.
    EXPECT_EQ(part->GetModules<ProbeModule>(), (std::vector<ProbeModule*>{top, inactive}));
    EXPECT_EQ(part->GetModuleCount<I_Probe>(), 1) << "interfaces are module types too";
    // A negative answer is remembered too: the SeparatorPanel added below does not change it.
    EXPECT_FALSE(part->HasModule<SeparatorPanel>());

    // Added after the first lookup of each type: never seen by this part.
    SceneObject::Create("Late", part->transform())->AddComponent<ProbeModule>();
    part->sceneObject()->AddComponent<SeparatorPanel>();
    part->sceneObject()->AddComponent<ProbeWithInterface>();
    EXPECT_EQ(part->GetModules<ProbeModule>().size(), 2u);
    EXPECT_EQ(part->GetModuleCount<I_Probe>(), 1);
    EXPECT_FALSE(part->HasModule<SeparatorPanel>());
    // The count cache is its own: a first count after the module arrived sees it, the list does not.
    SceneObject::Create("Later", part->transform())->AddComponent<ProbeWithInterface>();
    // The three are on Deeper, on the part's own object and on Later. The list is built only now,
    // while the count was taken when Deeper held the only one.
    EXPECT_EQ(part->GetModules<I_Probe>().size(), 3u) << "first list lookup of I_Probe";
    EXPECT_EQ(part->GetModuleCount<I_Probe>(), 1) << "count cached before";
}

TEST_F(PartTest, DestroyPartRaisesOnPartDestroyedOnce) {
    Part* part = StandInRockets::MakePart("Tank");
    int raised = 0;
    // The address of the local counter serves as the handler's key, which makes it distinct
    // without a separate object.
    part->onPartDestroyed += engine::Handler<Part&>::Keyed(engine::HandlerKey(&raised), [&](Part& p) {
        EXPECT_EQ(&p, part);
        ++raised;
    });
    part->DestroyPart(false, false, DestructionReason::Intentional);
    // The second call falls in the same frame as the first, so the part has to know by itself that
    // it is already being destroyed.
    part->DestroyPart(false, false, DestructionReason::Intentional);
    EXPECT_EQ(raised, 1);
    // A frame passes, so work the destruction may have left for later gets its chance to raise the
    // event again.
    driver.Step();
    EXPECT_EQ(raised, 1);
}

TEST_F(PartTest, DestroyPartWithJointsLeavesTheRocketsJointGraph) {
    Part* a = StandInRockets::MakePart("A");
    Part* b = StandInRockets::MakePart("B");
    // Joints are pairs of indexes into the part list, so {0, 1} joins A to B.
    Rocket* rocket = rockets.MakeRocket({a, b}, {{0, 1}});
    rocket->isPlayer.SetValue(true);  // so that its end is reported with the reason
    // Here the second argument is true, and B leaves the group together with its only joint. A
    // stays behind as a rocket of one part.
    b->DestroyPart(false, true, DestructionReason::RocketCollision);
    EXPECT_EQ(rocket->jointsGroup.parts, std::vector<Part*>{a});
    EXPECT_TRUE(rocket->jointsGroup.joints.empty());
    // A is the last part, so this call ends the rocket. The reported reason is the one given here,
    // not the RocketCollision that took B.
    a->DestroyPart(false, true, DestructionReason::TerrainCollision);
    ASSERT_EQ(rockets.destroyed.size(), 1u) << "nothing left of the rocket";
    EXPECT_EQ(rockets.destroyed[0].reason, DestructionReason::TerrainCollision);
}

// Overheating, watched through the effects it leaves and the rockets it splits.
class PartOverheatTest : public PartTest {
protected:
    PartOverheatTest() {
        SceneObject* scene = SceneObject::Create("Flight");
        effects = scene->AddComponent<World::EffectManager>();
        effects->explosionTemplate = SceneObject::Create("Explosion");
        effects->explosionSoundTemplate = SceneObject::Create("Burst");
        // Switched off before the first frame runs, so the templates themselves take no part in
        // the scene.
        effects->explosionTemplate->SetActive(false);
        effects->explosionSoundTemplate->SetActive(false);
        driver.StepFrames(4);  // scene time 1 s
    }
    // This body runs before the base fixture's members go, so the driver is still there. The
    // effects are cleared first, and the manager is removed at once rather than at the end of a
    // frame.
    ~PartOverheatTest() override {
        World::EffectManager::ClearEffects();
        engine::DestroyImmediate(effects->sceneObject());
    }

    // Explosions are scaled by their size (2.5 for one tonne); the bursts are not.
    int Explosions() const {
        // Only the scale tells the two kinds apart: 2.5 is above the limit of 1 and counts, an
        // unscaled burst at 1 does not. A part light enough for an explosion of size 1 or less
        // would be counted as a burst, so the tests depend on the mass MakePart gives.
        return static_cast<int>(
            std::count_if(effects->effects.begin(), effects->effects.end(),
                          [](const auto& e) { return e->transform->localScale().x > 1.0f; }));
    }
    // Whatever is not an explosion counts as a burst. With one effect scaled 2.5 and one at 1 in
    // the list, the result is 2 - 1 = 1.
    int Bursts() const { return static_cast<int>(effects->effects.size()) - Explosions(); }

    World::EffectManager* effects = nullptr;
};

TEST_F(PartOverheatTest, AeroOverheatOfAJoinedPartBreaksItsFirstJointInstead) {
    Part* nose = StandInRockets::MakePart("Nose");
    Part* tank = StandInRockets::MakePart("Tank");
    Part* engine = StandInRockets::MakePart("Engine");
    // The indexes are 0 for the tank, 1 for the nose and 2 for the engine. The joints run nose to
    // tank and tank to engine, so the nose has just one joint, and breaking it splits the rocket
    // into {tank, engine} and {nose}.
    Rocket* rocket = rockets.MakeRocket({tank, nose, engine}, {{1, 0}, {0, 2}});
    rocket->isPlayer.SetValue(true);
    std::vector<Rocket*> offered;
    // The choice of the player's next rocket is a replaceable static function. It is swapped for
    // one that only records the rockets offered, and the original is kept to be put back.
    const auto keep = Rocket::SetPlayerToBestControllable;
    Rocket::SetPlayerToBestControllable = [&](const std::vector<Rocket*>& r) { offered = r; };
    int destroyed = 0;
    nose->onPartDestroyed +=
        engine::Handler<Part&>::Keyed(engine::HandlerKey(&destroyed), [&](Part&) { ++destroyed; });
    nose->SetTemperature(1000.0f);

    nose->OnOverheat(true);
    // Restored before the first ASSERT, because a failed ASSERT leaves the test at once. The
    // static function would then still hold a reference to the local list offered.
    Rocket::SetPlayerToBestControllable = keep;

    ASSERT_EQ(rockets.rockets.size(), 2u) << "the nose broke off";
    // The rocket that broke off is appended after the original, which keeps index 0 and the larger
    // group.
    Rocket* child = rockets.rockets[1];
    EXPECT_EQ(rocket->jointsGroup.parts, (std::vector<Part*>{tank, engine}));
    EXPECT_EQ(child->jointsGroup.parts, std::vector<Part*>{nose});
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(Explosions(), 0);
    EXPECT_EQ(Bursts(), 1);
    // Both halves get the same immunity, not just the new rocket.
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 2.5f);
    EXPECT_FLOAT_EQ(child->collisionImmunity, 2.5f);
    // Breaking off cools the part from the 1000 set above to 800, so it does not stay as hot as it
    // was when it overheated.
    EXPECT_FLOAT_EQ(nose->Temperature(), 800.0f);
    EXPECT_EQ(offered, (std::vector<Rocket*>{rocket, child})) << "the player's rocket split";
}

TEST_F(PartOverheatTest, BreakingAJointThatSplitsNothingChangesNothingElse) {
    // A ring: the first joint of A goes, the ring still holds.
    Part* a = StandInRockets::MakePart("A");
    Part* b = StandInRockets::MakePart("B");
    Part* c = StandInRockets::MakePart("C");
    // The joints are A-B, B-C and C-A. Whichever of A's two joints goes, A stays connected through
    // the other, so the group remains whole.
    Rocket* rocket = rockets.MakeRocket({a, b, c}, {{0, 1}, {1, 2}, {2, 0}});
    a->SetTemperature(1000.0f);
    // Copied before the overheating, because afterwards the joint is no longer in the group to be
    // read.
    const JointGroup::Joint first = rocket->jointsGroup.GetJoints(a).front();

    a->OnOverheat(true);

    EXPECT_EQ(rockets.rockets.size(), 1u);
    EXPECT_EQ(std::count(rocket->jointsGroup.joints.begin(), rocket->jointsGroup.joints.end(), first), 0);
    EXPECT_EQ(rocket->jointsGroup.joints.size(), 2u);
    // Cooling and immunity come with a split, not with the broken joint: the temperature is still
    // 1000 and the immunity still 0.
    EXPECT_FLOAT_EQ(a->Temperature(), 1000.0f);
    EXPECT_FLOAT_EQ(rocket->collisionImmunity, 0.0f);
    EXPECT_EQ(Explosions(), 0);
}

// A heat module that is a heat shield.
class TestHeatShield : public World::Drag::HeatModuleBase {
public:
    std::string Name() const override { return "Shield"; }
    bool IsHeatShield() const override { return true; }
    // From here on the answers are fixed and the setters ignore their input; for these tests only
    // IsHeatShield sets this module apart.
    float Temperature() const override { return 0; }
    void SetTemperature(float) override {}
    int LastAppliedIndex() const override { return 0; }
    void SetLastAppliedIndex(int) override {}
    float ExposedSurface() const override { return 0; }
    void SetExposedSurface(float) override {}
    float HeatTolerance() const override { return 0; }
    void OnOverheat(bool) override {}
};

TEST_F(PartOverheatTest, APartThatCannotBreakOffBurnsUpAndOnlyExhaustHeatExplodes) {
    // Says which heat module is reported as overheated: the part itself, or the shield mounted on
    // it.
    enum class Heated { Part, Shield };
    struct Case {
        const char* name;
        bool joined, fromAero;
        Heated heated;
        int explosions;
    };
    // The one combination left out, a joined part overheated by the air itself, is the case where
    // a joint breaks instead. The last row differs from it only in the module that overheated.
    const Case cases[] = {
        {"aero, no joints", false, true, Heated::Part, 0},
        {"exhaust, no joints", false, false, Heated::Part, 1},
        {"exhaust, joined", true, false, Heated::Part, 1},
        {"aero, joined, a heat shield overheated", true, true, Heated::Shield, 0},
    };
    for (const Case& c : cases) {
        // The effect list outlasts a pass of the loop, so without this the second case would count
        // the first one's burst as well.
        World::EffectManager::ClearEffects();
        Part* part = StandInRockets::MakePart("Hot");
        Part* other = StandInRockets::MakePart("Other");
        // The tested part has index 0 in both rockets, and an empty joint list leaves it with
        // nothing to break off from.
        Rocket* rocket =
            c.joined ? rockets.MakeRocket({part, other}, {{0, 1}}) : rockets.MakeRocket({part}, {});
        int destroyed = 0;
        part->onPartDestroyed +=
            engine::Handler<Part&>::Keyed(engine::HandlerKey(&destroyed), [&](Part&) { ++destroyed; });
        // The shield is mounted in every case but takes effect only in the last, where it is the
        // module passed to OnOverheat. Merely carrying one does not change the first three
        // outcomes.
        auto* shield = part->sceneObject()->AddComponent<TestHeatShield>();

        // The overload that takes a module reports on behalf of that module; the short form speaks
        // for the part itself.
        if (c.heated == Heated::Shield)
            part->OnOverheat(*shield, c.fromAero);
        else
            part->OnOverheat(c.fromAero);

        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_EQ(Explosions(), c.explosions) << c.name;
        EXPECT_EQ(Bursts(), 1) << c.name;
        EXPECT_FALSE(std::count(rocket->jointsGroup.parts.begin(), rocket->jointsGroup.parts.end(), part))
            << c.name;
        // No joint is broken to save the part, so the rocket gets none of the 2.5 that a split
        // would give.
        EXPECT_FLOAT_EQ(rocket->collisionImmunity, 0.0f) << c.name;
    }
}

TEST_F(PartTest, HeatStateStartsNeverHeatedWithTheLowTolerance) {
    Part* part = StandInRockets::MakePart("Tank");
    // Minus infinity stands for never heated. It lies below any real temperature, so it cannot be
    // mistaken for a cold part, and both its size and its sign are checked.
    EXPECT_TRUE(std::isinf(part->Temperature()) && part->Temperature() < 0);
    EXPECT_EQ(part->LastAppliedIndex(), -1);
    EXPECT_FLOAT_EQ(part->ExposedSurface(), 0.0f);
    EXPECT_FLOAT_EQ(part->HeatTolerance(), 400.0f);
    EXPECT_FALSE(part->IsHeatShield());
}

// Records the order in which modules initialise.
class OrderedModule : public engine::Component, public I_InitializePartModule {
public:
    std::int32_t priority = 0;
    // Owned by the test. Initialize writes through it without a check, so it must be set before
    // InitializePart runs.
    std::vector<OrderedModule*>* log = nullptr;
    std::int32_t Priority() const override { return priority; }
    void Initialize() override { log->push_back(this); }
};

TEST_F(PartTest, InitializePartRunsHighestPriorityFirstAndEqualOnesInTreeOrder) {
    Part* part = StandInRockets::MakePart("Tank");
    std::vector<OrderedModule*> log;
    std::vector<OrderedModule*> made;
    SceneObject* child = SceneObject::Create("Child", part->transform());
    // Modules on an inactive object are initialised as well, so switching the child off must not
    // shorten the log.
    child->SetActive(false);
    for (std::int32_t priority : {15, 0, 11, 0, -10}) {
        // Alternate between the part's object and an inactive child.
        SceneObject* on = made.size() % 2 == 0 ? part->sceneObject() : child;
        auto* module = on->AddComponent<OrderedModule>();
        module->priority = priority;
        module->log = &log;
        made.push_back(module);
    }
    // Tree order: the part's object (15, 11, -10), then the child (0, 0).
    part->InitializePart();
    ASSERT_EQ(log.size(), 5u);
    // By priority this reads 15, 11, 0, 0, -10. The two zeros sit on the same child, so they keep
    // the order in which they were added.
    EXPECT_EQ(log, (std::vector<OrderedModule*>{made[0], made[2], made[1], made[3], made[4]}));
}

TEST_F(PartTest, InitializePartAppliesTheOrientationModule) {
    Part* part = StandInRockets::MakePart("Tank");
    // The first two values are factors for x and y, and the third is the rotation in degrees. They
    // end up in the local scale, whose z stays 1, and in the z angle.
    part->orientation->orientation.SetValue({-1, 1, 90});
    part->InitializePart();
    EXPECT_EQ(part->transform()->localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_NEAR(part->transform()->localEulerAngles().z, 90.0f, 1e-3f);
}

// A statistics menu without templates: rows are only queued, which is what these tests read.
class PartStatsTest : public PartTest {
protected:
    PartStatsTest() { menu = SceneObject::Create("Stats")->AddComponent<StatsMenu>(); }

    // Copies the priorities but leaves the rows in the menu, so a second draw in the same test
    // would be appended to the first.
    std::vector<std::int32_t> Priorities() const {
        std::vector<std::int32_t> out;
        for (const StatsMenu::Row& row : menu->rows) out.push_back(row.priority);
        return out;
    }

    StatsMenu* menu = nullptr;
};

class RecordingDrawer : public engine::Component, public I_PartStatsDrawer {
public:
    void DrawStats(StatsMenu& menu, const PartDrawSettings&) override { menu.DrawText(priority, "drawer"); }
    // The default is overwritten where two drawers must be told apart in the result.
    std::int32_t priority = 5;
};

class RecordingCrew : public CrewModule {
public:
    void DrawStats(StatsMenu& menu, const PartDrawSettings&) override { menu.DrawText(50, "seats"); }
};

TEST_F(PartStatsTest, RowsComeAsMassThenDrawersThenDescription) {
    Part* part = StandInRockets::MakePart("Tank");
    part->description.TranslatableName = "A tank";
    part->description.plainText = true;
    // The child's drawer is added first yet comes out second: the part's own object precedes its
    // children, hence 6 before 7.
    SceneObject::Create("Child", part->transform())->AddComponent<RecordingDrawer>()->priority = 7;
    part->sceneObject()->AddComponent<RecordingDrawer>()->priority = 6;
    PartDrawSettings settings = PartDrawSettings::Build;
    settings.drawDescription = true;
    part->DrawPartStats({part}, *menu, settings);
    EXPECT_EQ(Priorities(), (std::vector<std::int32_t>{100, 6, 7, -1000}));
    // The mass goes in as a statistic, not as plain text like the drawers' rows.
    EXPECT_TRUE(menu->rows[0].isStat);
}

TEST_F(PartStatsTest, AnEmptyDescriptionGetsNoRow) {
    Part* part = StandInRockets::MakePart("Tank");
    PartDrawSettings settings = PartDrawSettings::Build;
    // The flag is on, so the missing row is due to the empty text alone; MakePart leaves the
    // description blank.
    settings.drawDescription = true;
    part->DrawPartStats({part}, *menu, settings);
    EXPECT_EQ(Priorities(), std::vector<std::int32_t>{100});
}

TEST_F(PartStatsTest, ACrewPartShowsTheOrdinaryRowsWhileAstronautsAreDisabled) {
    // The expectation below holds only with this flag set. If the build changes it, the test stops
    // here instead of failing on the list of rows.
    ASSERT_TRUE(World::BuildFeatureFlags::DisableAstronauts);
    Part* part = StandInRockets::MakePart("Capsule");
    part->sceneObject()->AddComponent<RecordingCrew>();
    part->DrawPartStats({part}, *menu, PartDrawSettings::Build);
    // The crew module draws as one statistics drawer among others, after the mass.
    EXPECT_EQ(Priorities(), (std::vector<std::int32_t>{100, 50}));
}

// A module type with grouped rows, drawn the way the statistics modules draw theirs.
class GroupedModule : public engine::Component {
public:
    std::string label;
    bool shown = true;
    // Each entry pairs the module that Draw was called on with the group it received. The vector
    // belongs to the fixture and has to be assigned before a draw.
    std::vector<std::pair<GroupedModule*, std::vector<GroupedModule*>>>* draws = nullptr;

    void Draw(const std::vector<GroupedModule*>& group, StatsMenu&, const PartDrawSettings&) {
        draws->push_back({this, group});
    }
};

class PartStatsGroupsTest : public PartStatsTest {
protected:
    // Every module gets a child object of its own, so the order of the Add calls is the tree
    // order, and with it the index that a module gets within its part.
    GroupedModule* Add(Part* part, const std::string& label, bool shown = true) {
        auto* module = SceneObject::Create(label, part->transform())->AddComponent<GroupedModule>();
        module->label = label;
        module->shown = shown;
        module->draws = &draws;
        return module;
    }
    // The first callback filters the modules and the second gives the label. A group's key is the
    // index among the shown modules followed by the label, so the first shown module labelled "x"
    // falls into "0x".
    void Draw(Part* part, const std::vector<Part*>& all) {
        PartStatsGroups::Draw<GroupedModule>(
            *part, all, *menu, PartDrawSettings::Build, [](GroupedModule& m) { return m.shown; },
            [](GroupedModule& m) { return m.label; });
    }

    std::vector<std::pair<GroupedModule*, std::vector<GroupedModule*>>> draws;
};

TEST_F(PartStatsGroupsTest, OneDrawPerModuleOfTheShownPartWithTheMatchingModulesOfAllParts) {
    Part* a = StandInRockets::MakePart("A");
    Part* b = StandInRockets::MakePart("B");
    Part* c = StandInRockets::MakePart("C");
    GroupedModule* a0 = Add(a, "x");
    Add(a, "hidden", false);  // filtered out before counting, so "y" is index 1
    GroupedModule* a1 = Add(a, "y");
    GroupedModule* b0 = Add(b, "x");
    Add(b, "z");  // index 1 with another key: matches nothing
    GroupedModule* c0 = Add(c, "x");
    GroupedModule* c1 = Add(c, "y");
    Add(c, "y");  // index 2: no group of that index

    // A opens the groups "0x" and "1y". B offers "0x" and "1z", C offers "0x", "1y" and "2y". Only
    // keys opened by A collect modules, so "1z" and "2y" go nowhere and two draws remain.
    Draw(a, {a, b, c});

    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].first, a0);
    EXPECT_EQ(draws[0].second, (std::vector<GroupedModule*>{a0, b0, c0}));
    EXPECT_EQ(draws[1].first, a1);
    EXPECT_EQ(draws[1].second, (std::vector<GroupedModule*>{a1, c1}));
}

TEST_F(PartStatsGroupsTest, GroupsNoPartFilledAreSkipped) {
    Part* a = StandInRockets::MakePart("A");
    Part* b = StandInRockets::MakePart("B");
    Add(a, "x");
    Add(a, "y");
    GroupedModule* b0 = Add(b, "x");

    // A still opens "0x" and "1y", but only B may fill them. B has an "x" at index 0 and nothing
    // for "1y", so that group stays empty and is not drawn.
    Draw(a, {b});  // the shown part itself missing
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].first, b0) << "drawn by the first module that filled the group";

    // The log only grows, so it is emptied before another draw is judged.
    draws.clear();
    // The groups are opened, but with no part in the list nothing fills them.
    Draw(a, {});
    EXPECT_TRUE(draws.empty());
    // B opens only "0x". A's second module has the key "1y", which B never opened, so it adds no
    // draw.
    Draw(b, {a});  // b's own modules are not in the list: "0x" is filled by a's
    ASSERT_EQ(draws.size(), 1u);
}

TEST_F(PartStatsGroupsTest, APartWithoutModulesOfTheTypeDrawsNothing) {
    Part* a = StandInRockets::MakePart("A");
    Part* b = StandInRockets::MakePart("B");
    Add(a, "hidden", false);
    Add(b, "hidden", true);
    // The groups come from the shown part alone. A's only module is filtered out, so B's visible
    // one has no group to join, although both parts are in the list.
    Draw(a, {a, b});
    EXPECT_TRUE(draws.empty());
}

class PartGeometryTest : public PartTest {
protected:
    // Adds a unit square on a child object placed at the offset. The points are local to that
    // child, and the surfaces are tied to its transform, so the world position is the part's
    // position plus the offset plus the point.
    PolygonData* AddPolygon(Part* part, engine::Vector2 offset) {
        SceneObject* object = SceneObject::Create("Shape", part->transform());
        object->transform()->SetLocalPosition({offset.x, offset.y, 0});
        auto* module = object->AddComponent<CustomPolygon>();
        const std::vector<engine::Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        module->polygon = std::make_shared<Polygon>(square);
        module->SetSurfaces({std::make_shared<Surfaces>(square, object->transform(), true)});
        return module;
    }
};

TEST_F(PartGeometryTest, OutlinesCountByTheirFlagsWhileActiveAndEnabled) {
    Part* part = StandInRockets::MakePart("Tank");
    // Moving the part away from the origin tells world coordinates from local ones in the segment
    // checks.
    part->transform()->SetPosition({10, 0, 0});
    PolygonData* plain = AddPolygon(part, {0, 0});
    PolygonData* noClick = AddPolygon(part, {2, 0});
    noClick->clickArea = false;
    noClick->attachmentSurfaces = false;
    PolygonData* noOverlapAttach = AddPolygon(part, {4, 0});
    noOverlapAttach->attachByOverlap = false;
    PolygonData* disabled = AddPolygon(part, {6, 0});
    disabled->SetEnabled(false);
    PolygonData* inactive = AddPolygon(part, {8, 0});
    inactive->sceneObject()->SetActive(false);
    PolygonData* noCollider = AddPolygon(part, {10, 0});
    noCollider->colliderArea = false;

    // noCollider still takes clicks, since each flag governs only its own use. The disabled module
    // and the one on an inactive object drop out of every list.
    EXPECT_EQ(part->GetClickPolygons(), (std::vector<PolygonData*>{plain, noOverlapAttach, noCollider}));
    // The three are plain, noClick and noOverlapAttach. Asking for attaching outlines also removes
    // noOverlapAttach, which leaves two.
    EXPECT_EQ(part->GetBuildColliderPolygons(false).size(), 3u);
    const std::vector<ConvexPolygon> attaching = part->GetBuildColliderPolygons(true);
    EXPECT_EQ(attaching.size(), 2u);
    // Attachment segments: the loops of the modules with attachment surfaces, in the world.
    const std::vector<Line2> segments = part->GetAttachmentSurfacesWorld();
    ASSERT_EQ(segments.size(), 12u) << "plain, noOverlapAttach and noCollider, four sides each";
    // Each module adds four segments, so index 4 starts the second square. Its corner is at 10 + 4
    // = 14, and the last square's at 10 + 10 = 20. Segment 11 ends on that corner, because the
    // fourth side runs back to the first point.
    EXPECT_EQ(segments[0].start, engine::Vector2(10, 0));
    EXPECT_EQ(segments[4].start, engine::Vector2(14, 0));
    EXPECT_EQ(segments[11].end, engine::Vector2(20, 0));
}

TEST_F(PartGeometryTest, SurfaceModulesFindTheirPart) {
    Part* part = StandInRockets::MakePart("Tank");
    PolygonData* module = AddPolygon(part, {0, 0});
    // The way up to the part must work from an inactive object too.
    module->sceneObject()->SetActive(false);
    EXPECT_EQ(module->GetPart(), part);
    // With no part above it, the search ends in null instead of failing.
    EXPECT_EQ(SceneObject::Create("Loose")->AddComponent<CustomPolygon>()->GetPart(), nullptr);
}

class RecordingMesh : public BaseMesh {
public:
    std::vector<std::string>* log = nullptr;
    void SetSortingLayer(const std::string& layer) override { log->push_back("mesh layer " + layer); }
    void GenerateMesh() override { log->push_back("mesh"); }
};
class RecordingModel : public ModelSetup {
public:
    std::vector<std::string>* log = nullptr;
    void SetSortingLayer(const std::string& layer) override { log->push_back("model layer " + layer); }
    void SetMesh() override { log->push_back("model"); }
};
class RecordingPanel : public SeparatorPanel {
public:
    std::vector<std::string>* log = nullptr;
    // The object's name goes into the log so that the lit panel and the switched-off one can be
    // told apart.
    void FlipToLight() override { log->push_back("panel " + sceneObject()->name()); }
};

TEST_F(PartTest, MeshesAreRebuiltModelsSetAndOnlyActivePanelsTurned) {
    Part* part = StandInRockets::MakePart("Separator");
    std::vector<std::string> log;
    part->sceneObject()->AddComponent<RecordingModel>()->log = &log;  // first in the tree, drawn second
    SceneObject::Create("Mesh", part->transform())->AddComponent<RecordingMesh>()->log = &log;
    SceneObject* lit = SceneObject::Create("Lit", part->transform());
    lit->AddComponent<RecordingPanel>()->log = &log;
    SceneObject* off = SceneObject::Create("Off", part->transform());
    off->AddComponent<RecordingPanel>()->log = &log;
    // Switched off before the rebuild, so its entry must be missing from the log.
    off->SetActive(false);

    // Meshes are generated before models are set, although the model comes first in the tree. The
    // panels turn last.
    part->RegenerateMesh();
    // The layer goes to meshes and then to models, and does not turn the panels a second time.
    part->SetSortingLayer("Parts");
    EXPECT_EQ(log, (std::vector<std::string>{"mesh", "model", "panel Lit", "mesh layer Parts",
                                             "model layer Parts"}));
}

// A module whose use action a part template binds to the part's use event.
class RefusingModule : public engine::Component {
public:
    // The use data arrives by reference, so clearing the flag here is seen by whoever invoked the
    // event.
    void Refuse(UsePartData& use) {
        use.used = false;
        ++uses;
    }
    // Counted per instance, which is how the test tells the clone's module from the template's.
    int uses = 0;
};

TEST_F(PartTest, TemplatesBindModuleActionsToTheUseEvent) {
    // Comes before the load because the template names both the type and the method as text, and
    // these names are resolved through the registry.
    engine::FieldRegistry::Register<RefusingModule>().Method("Refuse", &RefusingModule::Refuse);
    SceneObject* loaded = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "Part", "fields": {"onPartUsed": [
               {"target": "Hatch", "type": "RefusingModule", "method": "Refuse"}]}}],
            "children": [{"name": "Hatch", "components": [{"type": "RefusingModule"}]}]})",
        "hatch.template.json", "Hatch Part");
    ASSERT_NE(loaded, nullptr);
    // Cloning has to redirect the binding. It names the Hatch child, and in the copy it must reach
    // the copy's Hatch, not the one in the template.
    Part* part = engine::CloneObject(*loaded->GetComponent<Part>());
    EXPECT_EQ(part->onPartUsed.templateListenerCount(), 1u) << "a stageable part";
    UsePartData use(std::make_shared<UsePartSharedData>(true), nullptr);
    part->onPartUsed.Invoke(use);
    EXPECT_FALSE(use.used);
    EXPECT_EQ(part->GetModules<RefusingModule>()[0]->uses, 1) << "the clone's own module";
    // A binding still tied to the template would have counted here and left the clone's module at
    // 0.
    EXPECT_EQ(loaded->GetComponentInChildren<RefusingModule>(true)->uses, 0);
}

TEST_F(PartTest, PositionIsTheLocalPlanePosition) {
    Part* part = StandInRockets::MakePart("Tank");
    part->transform()->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(part->Position(), engine::Vector2(1, 2));
    // Setting the plane position also resets the depth, so the z of 3 from above becomes 0.
    part->SetPosition({4, 5});
    EXPECT_EQ(part->transform()->localPosition(), engine::Vector3(4, 5, 0));
}

class LockedCareer : public CareerManager {
public:
    // Refuses every part, so a changed ownership state can only come from the career manager being
    // asked.
    bool HasPart(const Part&) const override { return false; }
};

TEST_F(PartTest, OwnershipFollowsTheCareerManager) {
    Part* part = StandInRockets::MakePart("Tank");
    // A career manager left by another test would spoil the first expectation, so the test stops
    // here if there is one.
    ASSERT_FALSE(CareerManager::main);
    EXPECT_EQ(part->GetOwnershipState(), OwnershipState::OwnedAndUnlocked) << "outside a career world";
    SceneObject* career = SceneObject::Create("Career");
    career->AddComponent<LockedCareer>();
    EXPECT_EQ(part->GetOwnershipState(), OwnershipState::NotUnlocked);
    // Destroyed at once, not at the end of the frame, so the next line already runs without a
    // career and later tests find none either.
    engine::DestroyImmediate(career);
    EXPECT_EQ(part->GetOwnershipState(), OwnershipState::OwnedAndUnlocked);
}

TEST_F(PartTest, RocketOwnersAreToldTheirRocket) {
    Part* part = StandInRockets::MakePart("Tank");
    // Nothing is set on the part by hand: making the rocket both tells the part its owner and
    // moves it under the rocket's transform.
    Rocket* rocket = rockets.MakeRocket({part}, {});
    EXPECT_EQ(part->rocket.Get(), rocket);
    EXPECT_EQ(part->transform()->parent(), rocket->transform());
}

}  // namespace
}  // namespace Tavo
