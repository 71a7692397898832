/*
 * Runs heating and cooling passes on a HeatManager by hand and checks the temperatures, the list
 * of heated modules and the overheat calls that result. The fixture makes one manager per test,
 * and the tests feed it level edges from Piece, mostly through Heat, which numbers each pass.
 * ApplyHeat marks a module with that number and DissipateHeat takes one too, so the two are tied
 * by the step index. Expected rises are worked out from the driver's time step, the exposed width
 * and the temperature difference.
 */
#include "src/world/aero/HeatManager.h"

#include "src/app/services/WorldTime.h"
#include "src/parts/Part.h"
#include "src/parts/modules/HeatModule.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/aero/TestAero.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;
using testing::TestHeatModule;

// An unheated module holds minus infinity, not 0, so tests compare against this value with exact
// equality.
constexpr float kAmbient = -std::numeric_limits<float>::infinity();
// The driver is built with this step and the expected rises are computed from it, so both change
// together.
constexpr float kStep = 0.02f;

// The driver member is constructed before the constructor body runs, so it exists by the time the
// vehicle's scene object is created.
class HeatManagerTest : public ::testing::Test {
protected:
    // Recent analytics events are kept outside the fixture; clearing them lets a test count only
    // its own.
    HeatManagerTest() {
        engine::Analytics::ClearRecent();
        heating = engine::SceneObject::Create("Vehicle")->AddComponent<HeatManager>();
    }
    // The menu pointer is static and would otherwise outlive the test that made the menu.
    ~HeatManagerTest() override { CheatsMenu::main = nullptr; }

    // The default tolerance of 400 puts the overheat limit at 400 × 1.03 = 412.
    TestHeatModule* Module(const std::string& name, float tolerance = 400.0f) {
        auto* module = engine::SceneObject::Create(name)->AddComponent<TestHeatModule>();
        module->name = name;
        module->tolerance = tolerance;
        return module;
    }
    // A level edge at height 0, whose exposed width is simply x1 - x0. It shares the module's
    // validity flag, so disabling the module later also marks the edge.
    static DragSurface Piece(float x0, float x1, TestHeatModule* module) {
        return DragSurface(module, module->valid, Line2({x0, 0}, {x1, 0}));
    }
    // One heating pass at `temperature`.
    void Heat(std::vector<DragSurface> pieces, float temperature) {
        // The index goes up before the call, so afterwards `step` equals the index of the pass
        // just made. The pieces are a local copy because ApplyHeat may remove entries from the
        // vector it is given.
        heating->ApplyHeat(pieces, temperature, ++step);
    }

    engine::HeadlessDriver driver{kStep};
    HeatManager* heating = nullptr;
    int step = 0;
};

// Two separate edges of one part, 0.5 and 2 wide, must heat it as a single width of 2.5. The rise
// is 0.02 × 0.02 × 1.544 × 500, about 0.309, against about 0.260 for the other part with width 1.
TEST_F(HeatManagerTest, ExposedWidthsAddUpAndSetTheHeatingRate) {
    TestHeatModule* part = Module("Part");
    TestHeatModule* other = Module("Other");
    Heat({Piece(0, 0.5f, part), Piece(1, 3, part), Piece(4, 5, other)}, 500.0f);
    // From 0: ΔT 500, w 2.5 → k = log10(3.5) + 1.
    EXPECT_FLOAT_EQ(part->temperature, 0.02f * kStep * (std::log10(3.5f) + 1.0f) * 500.0f);
    EXPECT_FLOAT_EQ(other->temperature, 0.02f * kStep * (std::log10(2.0f) + 1.0f) * 500.0f);
    // The width is summed on the module itself, so anything left over would be added to the next
    // pass.
    EXPECT_EQ(part->exposed, 0.0f) << "cleared after the pass";
    EXPECT_EQ(part->lastApplied, step);
    ASSERT_EQ(heating->heatedModules.size(), 2u);
    EXPECT_EQ(heating->heatedModules[0].Get(), part);
}

// The two rules meet at 1000, where both give 1000. A difference of 999 stays 999, while 2000
// gives 2000² / 1000 = 4000.
TEST_F(HeatManagerTest, BelowAThousandDegreesTheRateIsTheDifferenceAboveItItsSquareOverAThousand) {
    struct Case {
        float difference;
        float f;
    };
    for (const Case c : {Case{999, 999}, Case{2000, 4000}, Case{1000, 1000}}) {
        TestHeatModule* part = Module("Part");
        part->temperature = 100.0f;
        Heat({Piece(0, 1, part)}, 100.0f + c.difference);
        // Width 1 fixes the factor at log10(2) + 1, about 1.301, so only the difference varies;
        // 2000 degrees gives a rise of about 2.08.
        EXPECT_FLOAT_EQ(part->temperature, 100.0f + 0.02f * kStep * (std::log10(2.0f) + 1.0f) * c.f)
            << c.difference;
    }
}

// The skipped pass leaves lastApplied at -1, so cooling with the same step index still applies and
// takes 0.22 degrees off.
TEST_F(HeatManagerTest, AnObjectHotterThanTheAirIsNotHeatedAndCoolsInTheSameStep) {
    TestHeatModule* part = Module("Part");
    part->temperature = 100.0f;
    heating->heatedModules = {part};
    Heat({Piece(0, 1, part)}, 50.0f);
    EXPECT_EQ(part->temperature, 100.0f);
    EXPECT_EQ(part->lastApplied, -1);
    heating->DissipateHeat(step);
    EXPECT_FLOAT_EQ(part->temperature, 99.78f);
}

// Four starts around the limit of 412: exactly on it does not count, and one degree above it
// counts only in real time and with the cheat off.
TEST_F(HeatManagerTest, OverheatingPastThreePercentOverTheToleranceOnceAndOnlyInRealTimeWithoutTheCheat) {
    struct Case {
        const char* name;
        float start;
        bool noHeatDamage;
        bool realtime;
        std::size_t overheats;
    };
    const float limit = 400.0f * 1.03f;
    for (const Case& c :
         {Case{"at the limit", limit, false, true, 0}, Case{"above", limit + 1, false, true, 1},
          Case{"cheat", limit + 1, true, true, 0}, Case{"on rails", limit + 1, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        auto* menu = engine::SceneObject::Create("Cheats")->AddComponent<CheatsMenu>();
        menu->settings.noHeatDamage = c.noHeatDamage;
        auto* clock = engine::SceneObject::Create("Clock")->AddComponent<WorldTime>();
        clock->realtimePhysics.SetValue(c.realtime);
        TestHeatModule* part = Module("Part");
        // The air is just hot enough to keep it where it starts: ΔT tiny.
        part->temperature = c.start;
        // The rise here is under a millionth of a degree, too small to change a float near 412, so
        // the start value alone decides the case. Two edges of the same part check that it
        // overheats once per pass, not once per edge.
        Heat({Piece(0, 1, part), Piece(1, 2, part)}, c.start + 1e-3f);
        EXPECT_EQ(part->overheats.size(), c.overheats);
        if (!part->overheats.empty()) {
            EXPECT_TRUE(part->overheats[0]) << "from the airflow";
        }
        // Each case makes its own clock and menu, so these go before the next case sets up
        // different ones.
        engine::DestroyImmediate(clock->sceneObject());
        engine::DestroyImmediate(menu->sceneObject());
    }
}

// Each call adds 150 × 0.02 = 3 degrees, counted from 0 when the part is still at minus infinity,
// so 50 calls reach 150.
TEST_F(HeatManagerTest, ExhaustHeatsOneHundredFiftyDegreesASecondAndOverheatsAtOnce) {
    TestHeatModule* part = Module("Part");
    for (int i = 0; i < 50; ++i) heating->HeatPart(*part);
    EXPECT_NEAR(part->temperature, 150.0f, 1e-3f);
    EXPECT_EQ(heating->heatedModules.size(), 1u);
    part->temperature = std::numeric_limits<float>::quiet_NaN();
    heating->HeatPart(*part);
    EXPECT_FLOAT_EQ(part->temperature, kStep * 150.0f) << "NaN restarts at 0";
    EXPECT_EQ(heating->heatedModules.size(), 1u) << "listed once";
    // One more call takes 412 to 415, past the limit. The flag is false here, where heating by
    // airflow passes true.
    part->temperature = 412.0f;
    heating->HeatPart(*part);
    ASSERT_EQ(part->overheats.size(), 1u);
    EXPECT_FALSE(part->overheats[0]) << "from exhaust";
}

// Once a step's loss uses up the remaining 0.1 degrees, the value becomes minus infinity instead
// of stopping at 0, and the module leaves the list.
TEST_F(HeatManagerTest, CoolingEndsAtAmbientAndDropsTheObject) {
    TestHeatModule* part = Module("Part");
    part->temperature = 0.1f;
    heating->heatedModules = {part};
    heating->DissipateHeat(1);
    EXPECT_EQ(part->temperature, kAmbient);
    EXPECT_TRUE(heating->heatedModules.empty());
}

// Of the four saved values only 300 is kept and listed. 2e6 and -5 are reset to ambient, and a
// part already at ambient is not listed.
TEST_F(HeatManagerTest, PartSetsKeepSavedWarmthWithinRangeAndDropsDestroyedObjects) {
    testing::StandInRockets rockets;
    std::vector<Part*> parts;
    for (const float saved : {2e6f, -5.0f, 300.0f, kAmbient}) {
        Part* part = testing::StandInRockets::MakePart("Part");
        part->SetTemperature(saved);
        parts.push_back(part);
    }
    heating->OnSetParts(parts);
    EXPECT_EQ(parts[0]->Temperature(), kAmbient);
    EXPECT_EQ(parts[1]->Temperature(), kAmbient);
    EXPECT_EQ(parts[2]->Temperature(), 300.0f);
    ASSERT_EQ(heating->heatedModules.size(), 1u);
    EXPECT_EQ(heating->heatedModules[0].Get(), parts[2]);

    // The list is not told of the destruction: the ranking has to pass over the dead entry, and
    // the next cooling step removes it.
    engine::DestroyImmediate(parts[2]->sceneObject());
    EXPECT_TRUE(heating->GetMostHeatedModules(3).empty());
    heating->DissipateHeat(1);
    EXPECT_TRUE(heating->heatedModules.empty());
}

// ApplyHeat edits the caller's vector, so the disabled module's edge is gone from `pieces`
// afterwards, its module stays unheated and one event without parameters is sent.
TEST_F(HeatManagerTest, EdgesOfDisabledObjectsAreDroppedAndReported) {
    TestHeatModule* live = Module("Live");
    TestHeatModule* gone = Module("Gone");
    gone->SetEnabled(false);
    std::vector<DragSurface> pieces = {Piece(0, 1, live), Piece(1, 2, gone)};
    heating->ApplyHeat(pieces, 500.0f, 1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].heatModule.Get(), live);
    const std::vector<engine::Analytics::Event> sent = engine::Analytics::Recent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Heat_Manager_Save_v2");
    EXPECT_TRUE(sent[0].parameters.empty());
    EXPECT_EQ(gone->temperature, kAmbient);
    // An edge without a heatable object drags elsewhere but heats nothing here.
    std::vector<DragSurface> bare = {DragSurface(nullptr, nullptr, Line2({0, 0}, {1, 0}))};
    heating->ApplyHeat(bare, 500.0f, 2);
    EXPECT_EQ(bare.size(), 1u);
}

// The shield's expected ratios fit 0.35 + 0.65 × its own ratio: 0.1 gives 0.415, and a temperature
// below zero counts as 0 and gives 0.35.
TEST_F(HeatManagerTest, HeatShieldsRankAsAtLeastAThirdHeatedAndOnlyAClearLeadPasses) {
    TestHeatModule* shield = Module("Shield", 1000.0f);
    shield->heatShield = true;
    shield->temperature = 100.0f;  // 10 %: ranks 0.415
    TestHeatModule* part = Module("Part", 1000.0f);
    part->temperature = 400.0f;  // 0.4
    TestHeatModule* close = Module("Close", 1000.0f);
    close->temperature = 405.0f;  // 0.405: not a clear lead over the part
    TestHeatModule* cool = Module("Cool", 1000.0f);
    cool->temperature = 10.0f;
    heating->heatedModules = {part, close, cool, shield};
    EXPECT_FLOAT_EQ(HeatManager::HeatRatio(*shield), 0.415f);
    const std::vector<HeatModuleBase*> best = heating->GetMostHeatedModules(3);
    // The shield, listed last, moves to the front. The 0.005 lead of `close` is too small to pass
    // `part`, which keeps its earlier place, and `cool` falls outside the three asked for.
    EXPECT_EQ(best, (std::vector<HeatModuleBase*>{shield, part, close}));
    shield->temperature = -1.0f;
    EXPECT_FLOAT_EQ(HeatManager::HeatRatio(*shield), 0.35f);
    EXPECT_TRUE(heating->GetMostHeatedModules(0).empty());
}

}  // namespace
}  // namespace Tavo::World::Drag
