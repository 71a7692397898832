#include "src/parts/modules/AdaptModule.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/AdaptTriggerModule.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;

// A tank offers its "width" (plus 0.2) at its top, (0, 1), facing up, unless "on" is off and the trigger
// is a toggled one. A cone takes a width at its bottom, facing down, into its own "width" (plus 0.1).
std::string TankTemplate(bool toggle) {
    return std::string(R"({"components": [
        {"type": "VariablesModule", "fields": {
            "doubleVariables": {"saves": [{"name": "width", "data": 2}]},
            "boolVariables": {"saves": [{"name": "on", "data": true}]}}},
        {"type": "OrientationModule"},
        {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
        {"type": "AdaptTriggerModule", "fields": {"points": [{
            "toggle": )") +
           (toggle ? "true" : "false") + R"(, "enabled": {"variableName": "on"},
            "position": {"x": "0", "y": "1"}, "normal": [0, 1], "type": "Fuselage",
            "output": "width", "outputOffset": 0.2}]}}]})";
}

constexpr const char* kCone = R"({"components": [
    {"type": "VariablesModule", "fields": {
        "doubleVariables": {"saves": [{"name": "width", "save": true, "data": 1}]},
        "boolVariables": {"saves": [{"name": "occupied", "save": true, "data": false}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "AdaptModule", "fields": {"adaptPoints": [{
        "reciverType": "Point", "position": {"x": "0", "y": "0"}, "normal": [0, -1],
        "adaptRange": {"min": "0.5", "max": "4"}, "type": "Fuselage", "priority": ["MinDistance"],
        "defaultOutput": "1", "outputOffset": 0.1,
        "output": {"variableName": "width"}, "isOccupied": {"variableName": "occupied"}}]}}]})";

// Sits on a neighbour below, taking its width, and offers its own width at its top, so a stack of them
// passes the width of whatever is at the bottom up to the top.
constexpr const char* kAdapter = R"({"components": [
    {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "width", "save": true, "data": 1}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "AdaptTriggerModule", "fields": {"points": [{
        "position": {"x": "0", "y": "1"}, "normal": [0, 1], "output": "width"}]}},
    {"type": "AdaptModule", "fields": {"adaptPoints": [{
        "position": {"x": "0", "y": "0"}, "normal": [0, -1], "adaptRange": {"min": "0", "max": "10"},
        "priority": ["MinDistance"], "defaultOutput": "1", "output": {"variableName": "width"}}]}}]})";

// Two tops at (-0.5, 1) and (0.5, 1) that one claim covers.
constexpr const char* kTwinTank = R"({"components": [
    {"type": "VariablesModule", "fields": {"doubleVariables": {"saves": [{"name": "width", "data": 2}]}}},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "AdaptTriggerModule", "fields": {"points": [
        {"position": {"x": "-0.5", "y": "1"}, "normal": [0, 1], "output": "width", "outputOffset": 0.2,
         "shareIsOccupied": true, "shareIndex": 3},
        {"position": {"x": "0.5", "y": "1"}, "normal": [0, 1], "output": "width", "outputOffset": 0.2,
         "shareIsOccupied": true, "shareIndex": 3}]}}]})";

class AdaptModuleTest : public ::testing::Test {
protected:
    AdaptModuleTest() {
        PartFields::Register();
        tank = Load(TankTemplate(false), "Tank");
        toggledTank = Load(TankTemplate(true), "Toggled Tank");
        cone = Load(kCone, "Cone");
    }

    static SceneObject* Load(const std::string& text, const char* name) {
        SceneObject* root = engine::TemplateLoader::LoadText(text, name, name);
        EXPECT_NE(root, nullptr) << name;
        return root;
    }

    static Part* Make(SceneObject* original, Vector2 at, engine::Transform* parent = nullptr) {
        Part* part = engine::CloneObject(*original, parent)->GetComponent<Part>();
        part->SetPosition(at);
        part->InitializePart();
        return part;
    }

    // Four adapters stacked on a tank, the tank last: the apply pass runs over the parts backwards, so the
    // bottom first.
    std::vector<Part*> Stack() const {
        SceneObject* adapter = Load(kAdapter, "Adapter");
        std::vector<Part*> parts;
        for (int level = 4; level >= 1; --level)
            parts.push_back(Make(adapter, {0.0f, static_cast<float>(level)}));
        parts.push_back(Make(tank, {0.0f, 0.0f}));
        return parts;
    }

    static double& Number(Part* part, const char* name, double value) {
        part->variablesModule->doubleVariables.GetVariable(name)->SetValue(value);
        return const_cast<double&>(part->variablesModule->doubleVariables.GetVariable(name)->Value());
    }
    static double Width(Part* part) {
        return part->variablesModule->doubleVariables.GetVariable("width")->Value();
    }
    static bool Occupied(Part* part) {
        return part->variablesModule->boolVariables.GetVariable("occupied")->Value();
    }

    engine::HeadlessDriver driver;
    SceneObject* tank = nullptr;
    SceneObject* toggledTank = nullptr;
    SceneObject* cone = nullptr;
};

TEST_F(AdaptModuleTest, APointFacingATriggerTakesItsValueAndBothOffsets) {
    Part* base = Make(tank, {0.0f, 0.0f});
    Part* top = Make(cone, {0.0f, 1.0f});
    AdaptModule::UpdateAdaptation({base, top});
    EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), 2.0f + 0.1f + 0.2f);
    EXPECT_TRUE(Occupied(top));
    EXPECT_EQ(base->GetModules<AdaptTriggerModule>()[0]->points[0].Occupied(),
              &top->GetModules<AdaptModule>()[0]->adaptPoints[0]);
}

TEST_F(AdaptModuleTest, RunsOnTheSamePartsSeeWhereTheyAreNow) {
    Part* base = Make(tank, {0.0f, 0.0f});
    Part* top = Make(cone, {0.0f, 1.0f});
    const std::vector<Part*> parts{base, top};
    const std::pair<Vector2, double> steps[] = {
        {{0.0f, 1.0f}, 2.3}, {{0.0f, 1.5f}, 1.0}, {{0.0f, 1.0f}, 2.3}, {{4.0f, -1.0f}, 1.0}};
    for (const auto& [at, width] : steps) {
        SCOPED_TRACE(::testing::Message() << at.x << ", " << at.y);
        top->SetPosition(at);
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), static_cast<float>(width));
        EXPECT_EQ(Occupied(top), width != 1.0);
    }
    // A new neighbour is found at once.
    Part* other = Make(tank, {4.0f, -2.0f});
    Number(other, "width", 3.0);
    AdaptModule::UpdateAdaptation({base, top, other});
    EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), 3.3f);
}

TEST_F(AdaptModuleTest, RunsSeeAMoveOfAnObjectAboveAPart) {
    Part* base = Make(tank, {0.0f, 0.0f});
    engine::Transform* holder = SceneObject::Create("Holder")->transform();
    Part* top = Make(cone, {0.0f, 1.0f}, holder);
    const std::vector<Part*> parts{base, top};
    const std::pair<engine::Vector3, double> steps[] = {
        {{0.0f, 0.0f, 0.0f}, 2.3}, {{5.0f, 0.0f, 0.0f}, 1.0}, {{0.0f, 0.0f, 0.0f}, 2.3}};
    for (const auto& [at, width] : steps) {
        SCOPED_TRACE(::testing::Message() << at.x);
        holder->SetPosition(at);  // the cone's own transform stays as it is
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), static_cast<float>(width));
    }
}

// Each adapter takes the width its neighbour below has just written in the same pass, though it had read
// the old one before.
TEST_F(AdaptModuleTest, AStackTakesTheBottomWidthInOneRun) {
    const std::vector<Part*> parts = Stack();
    Part* base = parts.back();
    AdaptModule::UpdateAdaptation(parts);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(static_cast<float>(Width(parts[i])), 2.2f) << i;
    // A new bottom width goes all the way up again.
    Number(base, "width", 3.0);
    AdaptModule::UpdateAdaptation(parts);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(static_cast<float>(Width(parts[i])), 3.2f) << i;
}

// The adapted value is written as a float widened exactly, even where the width it replaces reads as the
// same float; a width already exactly so is left alone and announces nothing.
TEST_F(AdaptModuleTest, AWriteStoresTheExactValueAndOnlyWhenItChanges) {
    const double adapted = static_cast<double>(2.0f + 0.1f + 0.2f);
    struct Case {
        const char* name;
        double width;
        int changes;
    };
    const Case cases[] = {
        {"already adapted", adapted, 0},
        {"the same float", adapted + 1e-12, 1},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1},
        {"another width", 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* base = Make(tank, {0.0f, 0.0f});
        Part* top = Make(cone, {0.0f, 1.0f});
        Number(top, "width", c.width);
        top->variablesModule->boolVariables.GetVariable("occupied")->SetValue(true);
        int changes = 0;
        top->variablesModule->doubleVariables.GetVariable("width")->onChange +=
            engine::Handler<>::Keyed(engine::HandlerKey(&changes), [&] { ++changes; });
        AdaptModule::UpdateAdaptation({base, top});
        EXPECT_EQ(Width(top), adapted);
        EXPECT_EQ(changes, c.changes);
    }
}

// Points sharing a claim: the cone applied first (the last part) takes its top, and the claim keeps the
// other cone off the other top.
TEST_F(AdaptModuleTest, OneClaimCoversTriggersThatShareIt) {
    SceneObject* twin = Load(kTwinTank, "Twin Tank");
    Part* base = Make(twin, {0.0f, 0.0f});
    Part* left = Make(cone, {-0.5f, 1.0f});
    Part* right = Make(cone, {0.5f, 1.0f});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        AdaptModule::UpdateAdaptation({base, left, right});
        EXPECT_FLOAT_EQ(static_cast<float>(Width(right)), 2.0f + 0.1f + 0.2f);
        EXPECT_TRUE(Occupied(right));
        EXPECT_DOUBLE_EQ(Width(left), 1.0);
        EXPECT_FALSE(Occupied(left));
    }
}

// A run notes the triggers' claims as it starts and, when it ends, writes only those that differ, so a claim
// changed between two runs, on the trigger or in its module, must be put back by the next run.
TEST_F(AdaptModuleTest, ARunPutsBackTheClaimsChangedSinceTheLast) {
    SceneObject* twin = Load(kTwinTank, "Twin Tank");
    static AdaptPoint stranger;
    struct Case {
        const char* name;
        bool shared;
        bool withCone;
        void (*change)(AdaptTriggerPoint& trigger);
    };
    const Case cases[] = {
        {"claim cleared", false, true, [](AdaptTriggerPoint& t) { t.occupant = nullptr; }},
        {"claim taken by another", false, true, [](AdaptTriggerPoint& t) { t.occupant = &stranger; }},
        {"unclaimed trigger taken", false, false, [](AdaptTriggerPoint& t) { t.occupant = &stranger; }},
        {"shared claim cleared", true, true, [](AdaptTriggerPoint& t) { t.owner->occupied[3] = nullptr; }},
        {"shared claim taken by another", true, true,
         [](AdaptTriggerPoint& t) { t.owner->occupied[3] = &stranger; }},
        {"shared claim dropped from its module", true, true,
         [](AdaptTriggerPoint& t) { t.owner->occupied.clear(); }},
        {"unclaimed shared claim dropped", true, false,
         [](AdaptTriggerPoint& t) { t.owner->occupied.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Part*> parts{Make(c.shared ? twin : tank, {0.0f, 0.0f})};
        if (c.withCone) parts.push_back(Make(cone, {c.shared ? 0.5f : 0.0f, 1.0f}));
        AdaptTriggerModule& module = *parts[0]->GetModules<AdaptTriggerModule>()[0];
        AdaptTriggerPoint& trigger = module.points.back();
        AdaptPoint* const claimant =
            c.withCone ? &parts[1]->GetModules<AdaptModule>()[0]->adaptPoints[0] : nullptr;
        AdaptModule::UpdateAdaptation(parts);
        ASSERT_EQ(trigger.Occupied(), claimant);
        c.change(trigger);
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_EQ(trigger.Occupied(), claimant);
        if (c.shared) {
            EXPECT_EQ(module.occupied.count(3), 1u) << "the shared claim is kept in the module";
        }
    }
}

// What a write sets off sees the claims the run made before it: a cone already holding the adapted width
// claims its trigger in the first pass, then the run writes only that it is occupied.
TEST_F(AdaptModuleTest, AWriteSeesTheClaimsMadeBeforeIt) {
    Part* base = Make(tank, {0.0f, 0.0f});
    Part* top = Make(cone, {0.0f, 1.0f});
    Number(top, "width", static_cast<double>(2.0f + 0.1f + 0.2f));
    const AdaptTriggerPoint& trigger = base->GetModules<AdaptTriggerModule>()[0]->points[0];
    const AdaptPoint* const point = &top->GetModules<AdaptModule>()[0]->adaptPoints[0];
    std::vector<const AdaptPoint*> seen;
    top->variablesModule->boolVariables.GetVariable("occupied")->onChange +=
        engine::Handler<>::Keyed(engine::HandlerKey(&seen), [&] { seen.push_back(trigger.Occupied()); });
    AdaptModule::UpdateAdaptation({base, top});
    EXPECT_TRUE(Occupied(top));
    EXPECT_EQ(seen, std::vector<const AdaptPoint*>{point});
}

// A write can set off another run, here on another design, while the first still walks its own lists.
TEST_F(AdaptModuleTest, ARunSetOffByAWriteLeavesTheRunThatWroteIntact) {
    const std::vector<Part*> stack = Stack();
    const std::vector<Part*> other{Make(tank, {5.0f, 0.0f}), Make(cone, {5.0f, 1.0f})};
    int nested = 0;
    stack[3]->variablesModule->doubleVariables.GetVariable("width")->onChange +=
        engine::Handler<>::Keyed(engine::HandlerKey(&nested), [&] {
            ++nested;
            AdaptModule::UpdateAdaptation(other);
        });
    AdaptModule::UpdateAdaptation(stack);
    EXPECT_EQ(nested, 1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(static_cast<float>(Width(stack[i])), 2.2f) << i;
    EXPECT_FLOAT_EQ(static_cast<float>(Width(other[1])), 2.0f + 0.1f + 0.2f);
}

// A write can set off another run on the same design after moving a part; the nested run gathers on its
// own, so the run that wrote finishes on what it gathered, and the next run sees the move.
TEST_F(AdaptModuleTest, ARunSetOffOnTheSameDesignGathersOnItsOwn) {
    const std::vector<Part*> stack = Stack();
    Part* second = stack[2];
    int nested = 0;
    stack[3]->variablesModule->doubleVariables.GetVariable("width")->onChange +=
        engine::Handler<>::Keyed(engine::HandlerKey(&nested), [&] {
            if (nested++ > 0) return;
            second->SetPosition({10.0f, 2.0f});
            AdaptModule::UpdateAdaptation(stack);
        });
    AdaptModule::UpdateAdaptation(stack);
    EXPECT_EQ(nested, 1);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(static_cast<float>(Width(stack[i])), 2.2f) << i;

    AdaptModule::UpdateAdaptation(stack);
    EXPECT_FLOAT_EQ(static_cast<float>(Width(stack[3])), 2.2f);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(Width(stack[i]), 1.0) << i;
}

// A run keeps what it read of the composed values for the runs after it; each change of one between two
// runs, even one set straight over the computed value, must be seen by the next run.
TEST_F(AdaptModuleTest, ARunSeesEveryComposedValueThatChangedSinceTheLast) {
    struct Case {
        const char* name;
        bool withBase;
        void (*change)(AdaptTriggerPoint* trigger, AdaptPoint& point);
        double width;
        bool occupied;
    };
    const Case cases[] = {
        {"the trigger's value", true, [](AdaptTriggerPoint* t, AdaptPoint&) { t->output.SetValue(3.0f); },
         3.0 + 0.1 + 0.2, true},
        {"the trigger's place", true,
         [](AdaptTriggerPoint* t, AdaptPoint&) {
             t->position.SetValue({0.0f, 2.0f});
         },
         1.0, false},
        {"the point's place", true,
         [](AdaptTriggerPoint*, AdaptPoint& p) {
             p.position.SetValue({0.0f, -1.0f});
         },
         1.0, false},
        {"the range's top", true, [](AdaptTriggerPoint*, AdaptPoint& p) { p.adaptRange.max.SetValue(1.5f); },
         1.0, false},
        {"the range's bottom", true,
         [](AdaptTriggerPoint*, AdaptPoint& p) { p.adaptRange.min.SetValue(2.5f); }, 1.0, false},
        {"the default", false, [](AdaptTriggerPoint*, AdaptPoint& p) { p.defaultOutput.SetValue(1.5f); }, 1.5,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Part*> parts;
        if (c.withBase) parts.push_back(Make(tank, {0.0f, 0.0f}));
        Part* top = Make(cone, {0.0f, 1.0f});
        parts.push_back(top);
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), c.withBase ? 2.0f + 0.1f + 0.2f : 1.0f);
        AdaptTriggerPoint* trigger =
            c.withBase ? &parts[0]->GetModules<AdaptTriggerModule>()[0]->points[0] : nullptr;
        c.change(trigger, top->GetModules<AdaptModule>()[0]->adaptPoints[0]);
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), static_cast<float>(c.width));
        EXPECT_EQ(Occupied(top), c.occupied);
    }
}

// A run keeps what the points held and where everything was for the runs after it; what a point holds,
// set between two runs through its part's variables or its own reference, and a turned normal must be seen
// by the next run.
TEST_F(AdaptModuleTest, ARunSeesEveryHeldValueAndNormalThatChangedSinceTheLast) {
    const double adapted = static_cast<double>(2.0f + 0.1f + 0.2f);
    struct Case {
        const char* name;
        void (*change)(Part* top, AdaptTriggerPoint& trigger, AdaptPoint& point);
        double width;
        bool occupied;
        double differenceX;
    };
    const Case cases[] = {
        {"the width in the part's variables",
         [](Part* top, AdaptTriggerPoint&, AdaptPoint&) {
             top->variablesModule->doubleVariables.GetVariable("width")->SetValue(5.0);
         },
         adapted, true, 0.0},
        {"the claim flag in the part's variables",
         [](Part* top, AdaptTriggerPoint&, AdaptPoint&) {
             top->variablesModule->boolVariables.GetVariable("occupied")->SetValue(false);
         },
         adapted, true, 0.0},
        {"the point's own difference",
         [](Part*, AdaptTriggerPoint&, AdaptPoint& p) { p.differenceX.SetValue(7.0f); }, adapted, true, 0.0},
        {"the trigger's normal turned",
         [](Part*, AdaptTriggerPoint& t, AdaptPoint&) {
             t.normal = {0.0f, -1.0f};
         },
         1.0, false, 0.0},
        {"the point's normal turned",
         [](Part*, AdaptTriggerPoint&, AdaptPoint& p) {
             p.normal = {0.0f, 1.0f};
         },
         1.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* base = Make(tank, {0.0f, 0.0f});
        Part* top = Make(cone, {0.0f, 1.0f});
        const std::vector<Part*> parts{base, top};
        AdaptModule::UpdateAdaptation(parts);
        ASSERT_EQ(Width(top), adapted);
        AdaptPoint& point = top->GetModules<AdaptModule>()[0]->adaptPoints[0];
        c.change(top, base->GetModules<AdaptTriggerModule>()[0]->points[0], point);
        AdaptModule::UpdateAdaptation(parts);
        EXPECT_EQ(Width(top), c.width);
        EXPECT_EQ(Occupied(top), c.occupied);
        EXPECT_EQ(point.differenceX.Value(), c.differenceX);
    }
}

TEST_F(AdaptModuleTest, WithoutAMatchingTriggerThePointFallsBackToItsDefault) {
    struct Case {
        const char* name;
        Vector2 conePosition;
        bool toggled;
        bool on;
        Orientation orientation;
    };
    const Case cases[] = {
        {"nothing in reach", {0.0f, 1.06f}, false, true, {1.0f, 1.0f, 0.0f}},
        {"facing the same way", {0.0f, 1.0f}, false, true, {1.0f, -1.0f, 0.0f}},
        {"switched-off toggled trigger", {0.0f, 1.0f}, true, false, {1.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* base = Make(c.toggled ? toggledTank : tank, {0.0f, 0.0f});
        base->variablesModule->boolVariables.GetVariable("on")->SetValue(c.on);
        Part* top = Make(cone, c.conePosition);
        top->orientation->orientation.SetValue(c.orientation);
        Number(top, "width", 3.0);
        top->variablesModule->boolVariables.GetVariable("occupied")->SetValue(true);
        AdaptModule::UpdateAdaptation({base, top});
        EXPECT_DOUBLE_EQ(Width(top), 1.0);
        EXPECT_FALSE(Occupied(top));
    }
}

TEST_F(AdaptModuleTest, AnEnabledTriggerWithoutToggleCountsWhateverItsSwitch) {
    Part* base = Make(tank, {0.0f, 0.0f});
    base->variablesModule->boolVariables.GetVariable("on")->SetValue(false);
    Part* top = Make(cone, {0.0f, 1.0f});
    AdaptModule::UpdateAdaptation({base, top});
    EXPECT_TRUE(Occupied(top));
}

TEST_F(AdaptModuleTest, TheRangeAllowsASmallSlack) {
    struct Case {
        double width;
        bool accepted;
    };
    const Case cases[] = {{4.0005, true}, {4.002, false}, {0.4995, true}, {0.498, false}, {2.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Part* base = Make(tank, {0.0f, 0.0f});
        Number(base, "width", c.width);
        Part* top = Make(cone, {0.0f, 1.0f});
        AdaptModule::UpdateAdaptation({base, top});
        EXPECT_EQ(Occupied(top), c.accepted);
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)),
                        c.accepted ? static_cast<float>(c.width) + 0.1f + 0.2f : 1.0f);
    }
}

// Two cones on one tank top: the cone already holding the tank's value keeps it, even where the other
// comes first in the apply pass (which runs over the parts backwards).
TEST_F(AdaptModuleTest, ThePointAlreadyAdaptedKeepsAContestedTrigger) {
    struct Case {
        const char* name;
        bool ignoreOccupied;
        double expectedOther;
    };
    for (const Case c : {Case{"claims respected", false, 1.0}, Case{"claims ignored", true, 2.3}}) {
        SCOPED_TRACE(c.name);
        Part* base = Make(tank, {0.0f, 0.0f});
        Part* holding = Make(cone, {0.0f, 1.0f});
        Part* other = Make(cone, {0.01f, 1.0f});
        const float adapted = 2.0f + 0.1f + 0.2f;
        Number(holding, "width", adapted);
        other->GetModules<AdaptModule>()[0]->ignoreOccupied = c.ignoreOccupied;
        AdaptModule::UpdateAdaptation({base, holding, other});
        EXPECT_FLOAT_EQ(static_cast<float>(Width(holding)), adapted);
        EXPECT_TRUE(Occupied(holding));
        EXPECT_FLOAT_EQ(static_cast<float>(Width(other)), static_cast<float>(c.expectedOther));
        EXPECT_EQ(Occupied(other), c.ignoreOccupied);
    }
}

TEST_F(AdaptModuleTest, AtEqualDistancesTheFirstGatheredTriggerWins) {
    // The left tank's trigger lies in the earlier of the looked-up cells, though its part comes second.
    Part* right = Make(tank, {0.02f, 0.0f});
    Part* left = Make(tank, {-0.02f, 0.0f});
    Number(right, "width", 2.0);
    Number(left, "width", 3.0);
    Part* top = Make(cone, {0.0f, 1.0f});
    AdaptModule::UpdateAdaptation({right, left, top});
    EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), 3.0f + 0.1f + 0.2f);
}

TEST_F(AdaptModuleTest, PrioritiesPickAmongCandidatesInOrder) {
    struct Case {
        const char* name;
        std::vector<AdaptPriority> priority;
        float expected;
    };
    const Case cases[] = {
        {"nearest", {AdaptPriority::MinDistance}, 3.0f},
        {"farthest", {AdaptPriority::MaxDistance}, 2.0f},
        {"smallest", {AdaptPriority::MinValue}, 2.0f},
        {"largest", {AdaptPriority::MaxValue}, 3.0f},
        {"closest to the default", {AdaptPriority::ClosestValue}, 2.0f},
        {"none: first gathered", {}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* far = Make(tank, {-0.03f, 0.0f});
        Part* near = Make(tank, {0.01f, 0.0f});
        Number(far, "width", 2.0);
        Number(near, "width", 3.0);
        Part* top = Make(cone, {0.0f, 1.0f});
        top->GetModules<AdaptModule>()[0]->adaptPoints[0].priority = c.priority;
        AdaptModule::UpdateAdaptation({near, far, top});
        EXPECT_FLOAT_EQ(static_cast<float>(Width(top)), c.expected + 0.1f + 0.2f);
    }
}

TEST_F(AdaptModuleTest, APointThatIsNotFiniteMatchesNothing) {
    Part* base = Make(tank, {0.0f, 0.0f});
    Part* top = Make(cone, {std::numeric_limits<float>::quiet_NaN(), 1.0f});
    Part* lost = Make(tank, {std::numeric_limits<float>::infinity(), 0.0f});
    AdaptModule::UpdateAdaptation({base, lost, top});
    EXPECT_DOUBLE_EQ(Width(top), 1.0);
    EXPECT_FALSE(Occupied(top));
}

}  // namespace
}  // namespace Tavo
