/*
 * Builds small rockets out of SeparatorRig parts, fires a tower on them through Activate, and
 * checks which separators let go, how the rocket splits and what the camera view records. The
 * fixture's helpers mark separators and switch towers to automatic detaching; every detachment
 * appends a part name to a shared list, so the order of firing can be compared. One test presses
 * the tower's toggle and draws its menu row instead. The last firing test runs the tower inside
 * the frame loop through a probe component, because it is about how the loop goes on afterwards.
 */
#include "src/parts/modules/LES_Module.h"

#include "src/parts/PartFields.h"
#include "src/parts/modules/DetachModule.h"
#include "src/parts/modules/EngineModule.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/modules/SeparatorRig.h"
#include "tests/parts/stats/StatEditScene.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;
using testing::SeparatorRig;

// Fires a tower from the engine's frame loop, as a tap would, once.
class TowerFiringProbe : public engine::Behaviour {
public:
    // Assigned after the component has been added, which is why Update tolerates a null tower.
    engine::Ref<LES_Module> tower;
    bool fired = false;

protected:
    void Update() override {
        if (fired || !tower) return;
        // Set before the call, so that an exception leaving Activate does not make the next frame
        // fire again.
        fired = true;
        UsePartData data = SeparatorRig::Use();
        tower->Activate(data);
    }
};

class LES_ModuleTest : public ::testing::Test {
protected:
    LES_ModuleTest() { PartFields::Register(); }

    // A separator whose separation surface is its own top edge, `width` wide, at `position`.
    DetachModule* Separator(Part* part, float width) {
        // The surface lies at local height 0.5. With width 2 on a part at (0, 0) it runs from (-1,
        // 0.5) to (1, 0.5), so a part placed at height 0.5 with a bottom edge at local height 0
        // touches it.
        auto* surface =
            SeparatorRig::AddSurface(*part, {{-width / 2, 0.5f}, {width / 2, 0.5f}}, "Separation");
        surface->attachmentSurfaces = false;
        auto* module = part->sceneObject()->AddComponent<DetachModule>();
        module->separationSurface = surface;
        module->activatedByLES = true;
        // The handler captures the fixture and the part, so both must still exist when the
        // separator fires. Names land in the list in the order of detachment.
        module->onDetach += engine::Handler<>::Keyed(
            engine::HandlerKey(module), [this, part] { fired.push_back(part->sceneObject()->name()); });
        return module;
    }
    static LES_Module* Tower(Part* part) {
        auto* tower = part->sceneObject()->AddComponent<LES_Module>();
        tower->autoDetach.SetValue(true);
        return tower;
    }
    // Counts the camera shifts to a zero offset over 0.5 s. The tests read this as the number of
    // firings, and a firing that releases nothing counts too.
    int EscapeOffsets() const {
        int count = 0;
        for (const testing::ViewRecord::Offset& offset : rig.view.offsets)
            if (offset.offset == Vector2() && offset.time == 0.5f) ++count;
        return count;
    }

    // Declared first, so it is constructed before the rig and destroyed after it.
    engine::HeadlessDriver driver{0.02f};
    SeparatorRig rig;
    std::vector<std::string> fired;
};

TEST_F(LES_ModuleTest, TheTowerTearsTheCapsuleOffTheMarkedDecouplerAndStopsWhenNoneIsLeft) {
    // Bottom to top: tank K, decoupler D (its top lets go), capsule C, tower T.
    Part* k = SeparatorRig::MakePart("K", {0, -1});
    Part* d = SeparatorRig::MakePart("D", {0, 0});
    Separator(d, 2);
    Part* c = SeparatorRig::MakePart("C", {0, 0.5f});
    // The capsule's bottom edge runs from (-1, 0.5) to (1, 0.5) in the rocket, exactly along the
    // decoupler's separation surface.
    SeparatorRig::AddSurface(*c, {{-1, 0}, {1, 0}});
    Part* t = SeparatorRig::MakePart("T", {0, 1.5f});
    LES_Module* tower = Tower(t);
    // Engines on both sides of the decoupler; kept on inactive objects, so only their switch matters.
    std::vector<EngineModule*> engines;
    for (Part* part : {k, c}) {
        SceneObject* nozzle = SceneObject::Create("Nozzle", part->transform());
        nozzle->SetActive(false);
        engines.push_back(nozzle->AddComponent<EngineModule>());
        engines.back()->engineOn.SetValue(true);
    }
    // The pairs are indices into the part list: {2, 1} joins capsule and decoupler and is the
    // joint that has to break.
    Rocket* rocket = rig.MakeRocket({k, d, c, t}, {{1, 0}, {2, 1}, {3, 2}});

    UsePartData data = SeparatorRig::Use();
    tower->Activate(data);
    for (EngineModule* engine : engines) EXPECT_FALSE(engine->engineOn.Value()) << "every engine is off";
    EXPECT_EQ(fired, std::vector<std::string>{"D"}) << "the second walk found no separator";
    // Asserted rather than expected, because the next checks index the second rocket.
    ASSERT_EQ(rig.rockets.rockets.size(), 2u);
    EXPECT_EQ(rig.rockets.rockets[1]->jointsGroup.parts, (std::vector<Part*>{c, t}))
        << "tower and capsule leave";
    // The split moves the tower to a new rocket, and its own reference must follow. The original
    // rocket object keeps the tank and the decoupler.
    EXPECT_EQ(tower->rocket.Get(), rig.rockets.rockets[1]);
    EXPECT_EQ(rocket->jointsGroup.parts, (std::vector<Part*>{k, d}));
    EXPECT_EQ(EscapeOffsets(), 1) << "the camera catches up quickly";
}

TEST_F(LES_ModuleTest, OfTwoMarkedSeparatorsAtOneDepthTheJointOrderDecidesAndTheOtherFiresNext) {
    Part* t = SeparatorRig::MakePart("T", {0, 1});
    // The tower's edge spans x from -2 to 2 at height 1. D1's top covers -1.5 to -0.5 and D2's
    // covers 0.5 to 1.5 at the same height, so both touch the tower directly, one joint away.
    SeparatorRig::AddSurface(*t, {{-2, 0}, {2, 0}});
    LES_Module* tower = Tower(t);
    Part* d1 = SeparatorRig::MakePart("D1", {-1, 0.5f});
    Separator(d1, 1);
    Part* e1 = SeparatorRig::MakePart("E1", {-1, 0});
    Part* d2 = SeparatorRig::MakePart("D2", {1, 0.5f});
    Separator(d2, 1);
    Part* e2 = SeparatorRig::MakePart("E2", {1, 0});
    // The tower's joint to D2 comes first.
    rig.MakeRocket({t, d1, e1, d2, e2}, {{0, 3}, {0, 1}, {1, 2}, {3, 4}});

    UsePartData data = SeparatorRig::Use();
    tower->Activate(data);
    // D1 precedes D2 in the part list, yet D2 fires first, because the joint {0, 3} is listed
    // before {0, 1}.
    EXPECT_EQ(fired, (std::vector<std::string>{"D2", "D1"}));
    // Two splits of one rocket leave three: the tower alone, D1 with E1, and D2 with E2.
    EXPECT_EQ(rig.rockets.rockets.size(), 3u);
    EXPECT_EQ(EscapeOffsets(), 2);
}

TEST_F(LES_ModuleTest, WithoutAutomaticDetachingFiringTheTowerFiresNoSeparator) {
    Part* d = SeparatorRig::MakePart("D", {0, 0});
    Separator(d, 2);
    Part* c = SeparatorRig::MakePart("C", {0, 0.5f});
    SeparatorRig::AddSurface(*c, {{-1, 0}, {1, 0}});
    LES_Module* tower = Tower(c);
    // Tower() switches automatic detaching on, so it is taken back here. The separator stays
    // marked, which leaves this switch as the difference from the first test.
    tower->autoDetach.SetValue(false);
    SceneObject* nozzle = SceneObject::Create("Nozzle", d->transform());
    nozzle->SetActive(false);
    auto* engine = nozzle->AddComponent<EngineModule>();
    engine->engineOn.SetValue(true);
    rig.MakeRocket({d, c}, {{0, 1}});
    UsePartData data = SeparatorRig::Use();
    tower->Activate(data);
    EXPECT_TRUE(fired.empty());
    // The engine keeps running: switching engines off belongs to automatic detaching and not to
    // every activation.
    EXPECT_TRUE(engine->engineOn.Value());
    EXPECT_EQ(rig.rockets.rockets.size(), 1u);
}

TEST_F(LES_ModuleTest, OnePressSetsEverySelectedTowerToTheNegationOfThePressedOne) {
    std::vector<LES_Module*> towers;
    // Mixed values tell one common value apart from separate flips. Pressing the first tower
    // (true) makes all three false, where flipping each would give false, true, false.
    for (bool value : {true, false, true}) {
        LES_Module* tower = Tower(SeparatorRig::MakePart("T", {}));
        tower->autoDetach.SetValue(value);
        towers.push_back(tower);
    }
    testing::RecordingUndoManager* undo = testing::RecordingUndoManager::OpenBuildScene();
    towers[0]->ToggleAutoDetach(towers);
    for (LES_Module* tower : towers) EXPECT_FALSE(tower->autoDetach.Value());
    // The whole selection makes one undo step holding three parts, not one step per tower.
    ASSERT_EQ(undo->steps.size(), 1u);
    EXPECT_TRUE(undo->steps[0].newStep);
    EXPECT_EQ(undo->steps[0].parts.size(), 3u);
    // Destroyed at once and not at the end of a frame, since no frame runs before the next press,
    // which must find no build scene.
    engine::DestroyImmediate(undo->sceneObject());
    towers[1]->ToggleAutoDetach(towers);
    for (LES_Module* tower : towers)
        EXPECT_TRUE(tower->autoDetach.Value()) << "directly outside the build scene";

    // The same call adds no row while parts are picked from the grid and one row in the world, so
    // the draw settings decide.
    auto* menu = SceneObject::Create("Stats")->AddComponent<StatsMenu>();
    towers[0]->Draw(towers, *menu, PartDrawSettings::PickGrid);
    EXPECT_TRUE(menu->rows.empty());
    towers[0]->Draw(towers, *menu, PartDrawSettings::World);
    ASSERT_EQ(menu->rows.size(), 1u);
    EXPECT_EQ(menu->rows[0].priority, 0);
}

// A refused separator stays attached, so the next search finds the same one again. The loop ends
// through its firing limit, which is what this test pins down.
TEST_F(LES_ModuleTest, ACoveredMarkedSeparatorEndsTheFiringWithInfiniteLoopAndTheGameRunsOn) {
    Part* d = SeparatorRig::MakePart("D", {0, 0});
    DetachModule* separator = Separator(d, 2);
    separator->cannotDetachIfSurfaceCovered = true;
    // The cover surface lies on the separator's top edge, and the capsule's bottom edge rests
    // along all of it, so the separator counts as covered.
    separator->surfaceForCover = SeparatorRig::AddSurface(*d, {{-1, 0.5f}, {1, 0.5f}}, "Cover");
    Part* c = SeparatorRig::MakePart("C", {0, 0.5f});
    SeparatorRig::AddSurface(*c, {{-1, 0}, {1, 0}});
    LES_Module* tower = Tower(c);
    rig.MakeRocket({d, c}, {{0, 1}});

    std::vector<std::string> logged;
    // The handler writes to a local list by reference, so it has to be unsubscribed before the
    // test returns.
    engine::Log::Subscribe(engine::HandlerKey(this), [&](std::string_view message, std::string_view,
                                                         engine::LogType) { logged.emplace_back(message); });
    SceneObject::Create("Probe")->AddComponent<TowerFiringProbe>()->tower = tower;
    driver.Step();
    // The second step shows that frames still run after the aborted firing, and that the message
    // is not logged again.
    driver.Step();
    engine::Log::Unsubscribe(engine::HandlerKey(this));

    EXPECT_EQ(EscapeOffsets(), LES_Module::kMaxFirings + 1) << "the 1001st firing stops it";
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Infinite loop"), 1);
    EXPECT_EQ(rig.rockets.rockets.size(), 1u);
}

}  // namespace
}  // namespace Tavo
