#include "src/parts/modules/DockingPortModule.h"

#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/builds/UndoManager.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/parts/Units.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Mass_Calculator.h"
#include "src/parts/PartFields.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/parts/geometry/BoxPolygon.h"
#include "src/parts/geometry/CustomSurfaces.h"
#include "src/parts/modules/DockingPortTrigger.h"
#include "tests/world/scene/RecordingPlayerController.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/RigidBody.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StandInRockets;

constexpr float kStep = 0.02f;         // s: one physics step per frame
constexpr int kCooldownFrames = 100;   // 2 s
constexpr float kDockDistance = 0.3f;  // m
constexpr float kPullDistance = 3.0f;  // m
constexpr float kPullForce = 2.0f;     // kN

// A craft: a one-tonne rocket body holding a port part (face along its origin's x axis, facing up before
// its turn) and a hull part joined below it, clear of the face.
struct Craft {
    Rocket* rocket = nullptr;
    Part* port = nullptr;
    Part* hull = nullptr;
    DockingPortModule* module = nullptr;
    engine::RigidBody* body = nullptr;
};

class DockingPortTest : public ::testing::Test {
protected:
    DockingPortTest() { PartFields::Register(); }

    static BoxPolygon* AddBox(Part* part, engine::Vector2 a, engine::Vector2 b) {
        auto* box = part->sceneObject()->AddComponent<BoxPolygon>();
        box->point_A = a;
        box->point_B = b;
        return box;
    }

    static Part* MakePortPart(const std::string& name, float turn) {
        Part* part = StandInRockets::MakePart(name);
        part->orientation->orientation.SetValue({1.0f, 1.0f, turn});
        AddBox(part, {-0.5f, -0.5f}, {0.5f, 0.0f});
        auto* face = engine::SceneObject::Create("Face", part->transform())->AddComponent<CustomSurfaces>();
        face->attachmentSurfaces = false;
        face->dragSurfaces = false;
        auto& points = face->pointsArray[0].points;
        points.clear();
        points.emplace_back(engine::Vector2(-0.5f, 0.0f));
        points.emplace_back(engine::Vector2(0.5f, 0.0f));
        engine::SceneObject* area = engine::SceneObject::Create("Trigger", part->transform());
        area->SetLayer(5);
        auto* trigger = area->AddComponent<DockingPortTrigger>();
        trigger->rb2d = area->AddComponent<engine::RigidBody>();
        trigger->circleCollider = area->AddComponent<engine::CircleCollider>();
        auto* port = part->sceneObject()->AddComponent<DockingPortModule>();
        trigger->dockingPort = port;
        port->trigger = trigger;
        port->occupationSurface = face;
        port->dockDistance = kDockDistance;
        port->pullDistance = kPullDistance;
        port->pullForce = kPullForce;
        port->forceMultiplier.SetValue(0.5f);
        part->InitializePart();
        return part;
    }

    // `turn` is the port part's orientation in degrees; the craft's body sits at `position`.
    Craft MakeCraft(const std::string& name, engine::Vector2 position, float turn, bool player = false) {
        Craft craft;
        craft.port = MakePortPart(name + " Port", turn);
        craft.hull = StandInRockets::MakePart(name + " Hull");
        craft.hull->SetPosition(Orientation::Multiply({0.0f, -2.0f}, {1.0f, 1.0f, turn}));
        AddBox(craft.hull, {-0.5f, -0.5f}, {0.5f, 0.5f});
        craft.hull->InitializePart();
        craft.rocket = rockets.MakeRocket({craft.port, craft.hull}, {{0, 1}});
        craft.rocket->transform()->SetPosition({position.x, position.y, 0.0f});
        craft.body = craft.rocket->sceneObject()->AddComponent<engine::RigidBody>();
        craft.rocket->rb2d = craft.body;
        auto* mass = craft.rocket->sceneObject()->AddComponent<Mass_Calculator>();
        mass->partHolder = craft.rocket->partHolder;
        craft.rocket->mass = mass;
        craft.rocket->isPlayer.SetValue(player);
        craft.module = craft.port->GetModules<DockingPortModule>().front();
        return craft;
    }

    // A part lying against the port's face, joined to it.
    void Occupy(Craft& craft) {
        Part* cover = StandInRockets::MakePart("Cover", craft.rocket->transform());
        const Orientation turn = craft.port->orientation->orientation.Value();
        cover->SetPosition(craft.port->Position() + Orientation::Multiply({0.0f, 0.5f}, turn));
        AddBox(cover, {-0.5f, -0.5f}, {0.5f, 0.5f});
        cover->InitializePart();
        JointGroup group = craft.rocket->jointsGroup;
        group.parts.push_back(cover);
        group.AddJoint(std::make_shared<PartJoint>(craft.port, cover, engine::Vector2(0.0f, 0.5f)));
        craft.rocket->jointsGroup = group;
        cover->SetRocket(craft.rocket);
        craft.module->UpdateOccupied();
    }

    void Frames(int n) { driver.StepFrames(n); }
    // Past the start's cooldown and the first step in which both areas saw each other.
    void Settle() { Frames(kCooldownFrames + 3); }

    engine::HeadlessDriver driver{kStep};
    StandInRockets rockets;
};

// The part's turn in 0..360 degrees: a turn the angles' signs make 450 is the same as 90.
float Turn(const Part* part) {
    const float z = std::fmod(part->orientation->orientation.Value().z, 360.0f);
    return z < 0.0f ? z + 360.0f : z;
}

bool Lists(const DockingPortModule* port, const DockingPortModule* other) {
    for (const auto& listed : port->nearbyPorts)
        if (listed.Get() == other) return true;
    return false;
}

TEST(DockingPortTurn, TurnsTheOtherRocketByMultiplesOf90) {
    struct Case {
        float up, otherUp, turn;
    };
    const Case cases[] = {
        {90.0f, -80.0f, 360.0f},  // 170 degrees apart: 350 rounds up
        {90.0f, 45.0f, 180.0f},   // raw 225: the tie goes to the even multiple
        {90.0f, -45.0f, 360.0f},  // raw 315: 3.5 goes to 4
        {90.0f, 90.0f, 180.0f},   // facing the same way: a half turn
        {90.0f, 45.9f, 180.0f},   // the difference is truncated first: 44 + 180 = 224
        {-90.0f, 45.5f, 0.0f},    // -135.5 truncates to -135: raw 45, a tie at 0
        {0.0f, 180.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DockingPortModule::GetTurn(c.up, c.otherUp), c.turn) << c.up << " " << c.otherUp;
}

// Both ports pull until they are within docking distance; the non-player rocket is then turned so its
// port faces the player's and merged into it.
TEST_F(DockingPortTest, PortsPullTogetherAndTheOtherRocketIsTurnedAndMerged) {
    struct Case {
        const char* name;
        float gap;  // m between the ports when they first see each other
        bool pulls;
    };
    const Case cases[] = {{"0.1 beyond docking distance", kDockDistance + 0.1f, true},
                          {"at docking distance", kDockDistance, false}};
    float x = 0.0f;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100.0f;
        Craft player = MakeCraft("Player", {x, 0.0f}, 0.0f, true);
        // Its port faces left: a quarter turn makes it face down, onto the player's.
        Craft other = MakeCraft("Other", {x, c.gap}, 90.0f);
        const JointGroup::Joint hullJoint = other.rocket->jointsGroup.joints.front();
        const engine::Vector2 anchor = hullJoint->anchor;
        const std::pair<int, int> joined{player.rocket->stats->branch, other.rocket->stats->branch};

        Frames(kCooldownFrames + 1);
        ASSERT_TRUE(player.module->isDockable.Value());
        if (c.pulls) {
            Frames(2);
            ASSERT_EQ(player.rocket->stats->branch, joined.first) << "not merged yet";
            EXPECT_GT(player.body->velocity().y, 0.0f) << "pulled towards the other port";
            EXPECT_LT(other.body->velocity().y, 0.0f) << "pulled towards the player's port";
            Frames(30);
        } else {
            Frames(3);
        }
        ASSERT_EQ(StandInRockets::ParentsOf(*player.rocket), joined) << "the other docked onto the player";
        EXPECT_EQ(other.port->rocket.Get(), player.rocket);
        EXPECT_EQ(Turn(other.port), 180.0f);
        EXPECT_EQ(Turn(other.hull), 90.0f) << "every part of the rocket takes the same turn";
        EXPECT_EQ(Turn(player.port), 0.0f);
        const engine::Vector2 turned = Orientation::Multiply(anchor, {1.0f, 1.0f, 90.0f});
        EXPECT_NEAR(hullJoint->anchor.x, turned.x, 1e-5f);
        EXPECT_NEAR(hullJoint->anchor.y, turned.y, 1e-5f);
    }
}

TEST_F(DockingPortTest, ThePlayersPortMergesTheOtherRocketAndShiftsTheCamera) {
    auto* controller =
        engine::SceneObject::Create("Controller")->AddComponent<testing::RecordingPlayerController>();
    std::vector<std::pair<engine::Vector2, float>> offsets;
    controller->onSetOffset = [&offsets](engine::Vector2 offset, float time) {
        offsets.emplace_back(offset, time);
    };
    // The player's rocket is the second: the other rocket's port reaches it first and leaves the docking
    // to the player's port.
    Craft other = MakeCraft("Other", {0.0f, 0.0f}, 0.0f);
    Craft player = MakeCraft("Player", {0.0f, kDockDistance}, 180.0f, true);
    Settle();
    ASSERT_EQ(rockets.Merges().size(), 1u);
    EXPECT_EQ(rockets.Merges()[0].into, player.rocket);
    EXPECT_TRUE(player.rocket->isPlayer.Value());
    // Four one-tonne parts: the player's port with its hull 2 m above, and the other port laid onto it
    // with its hull 2 m below. The centre moves from 1 m above the port to the port.
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_NEAR(offsets[0].first.x, 0.0f, 1e-4f);
    EXPECT_NEAR(offsets[0].first.y, 1.0f, 1e-3f);
    EXPECT_EQ(offsets[0].second, 1.0f);
    EXPECT_EQ(Turn(other.port), 0.0f) << "already facing the player's port";
}

TEST_F(DockingPortTest, WithoutAPlayerOneOfTheTwoPortsDocks) {
    Craft a = MakeCraft("A", {0.0f, 0.0f}, 0.0f);
    Craft b = MakeCraft("B", {0.0f, kDockDistance}, 180.0f);
    Settle();
    ASSERT_EQ(rockets.Merges().size(), 1u);
    EXPECT_EQ(a.port->rocket.Get(), b.port->rocket.Get());
}

TEST_F(DockingPortTest, AtSliderZeroOnlyDriftDocks) {
    Craft a = MakeCraft("A", {0.0f, 0.0f}, 0.0f, true);
    Craft b = MakeCraft("B", {0.0f, kDockDistance + 0.2f}, 180.0f);
    a.module->forceMultiplier.SetValue(0.0f);
    b.module->forceMultiplier.SetValue(0.0f);
    Settle();
    Frames(50);
    ASSERT_TRUE(Lists(a.module, b.module));
    EXPECT_TRUE(rockets.Merges().empty());
    EXPECT_EQ(a.body->velocity(), engine::Vector2());
    EXPECT_EQ(b.body->velocity(), engine::Vector2());
    b.body->SetVelocity({0.0f, -1.0f});
    Frames(15);
    EXPECT_EQ(rockets.Merges().size(), 1u);
}

TEST_F(DockingPortTest, PortsOfOneRocketNeverSeeEachOther) {
    Part* first = MakePortPart("First", 0.0f);
    Part* second = MakePortPart("Second", 180.0f);
    second->SetPosition({0.0f, 0.2f});
    Rocket* rocket = rockets.MakeRocket({first, second}, {});
    rocket->rb2d = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    Settle();
    DockingPortModule* a = first->GetModules<DockingPortModule>().front();
    DockingPortModule* b = second->GetModules<DockingPortModule>().front();
    ASSERT_TRUE(a->isDockable.Value());
    EXPECT_TRUE(a->nearbyPorts.empty());
    EXPECT_TRUE(b->nearbyPorts.empty());
    a->AddPort(b);
    a->AddPort(a);
    EXPECT_TRUE(a->nearbyPorts.empty());
    EXPECT_TRUE(rockets.Merges().empty());
}

TEST_F(DockingPortTest, APortListedBeforeItsRocketJoinedOursIsLeftAlone) {
    Craft a = MakeCraft("A", {0.0f, 0.0f}, 0.0f);
    Craft b = MakeCraft("B", {0.0f, kDockDistance + 1.0f}, 90.0f);
    a.module->forceMultiplier.SetValue(0.0f);
    b.module->forceMultiplier.SetValue(0.0f);
    Settle();
    ASSERT_TRUE(Lists(a.module, b.module));
    // Neither rocket is the player's, so nothing but the check stops a dock. B's port now belongs to A's
    // rocket, still free and still listed, within docking distance.
    b.module->SetRocket(a.rocket);
    b.port->transform()->SetPosition({0.0f, kDockDistance, 0.0f});
    Frames(5);
    EXPECT_TRUE(rockets.Merges().empty());
    EXPECT_EQ(Turn(b.port), 90.0f);
    EXPECT_EQ(Turn(a.port), 0.0f);
}

TEST_F(DockingPortTest, AFreedPortCoolsDownFor2sAfterItsLastRelease) {
    Craft craft = MakeCraft("Craft", {0.0f, 0.0f}, 0.0f);
    DockingPortModule& port = *craft.module;
    engine::SceneObject* area = port.trigger->sceneObject();
    Frames(1);
    // Free from the start: cooling down, its area off.
    EXPECT_TRUE(port.isOnCooldown.Value());
    EXPECT_FALSE(area->activeSelf());
    Frames(kCooldownFrames - 5);
    EXPECT_TRUE(port.isOnCooldown.Value());
    Frames(6);
    EXPECT_FALSE(port.isOnCooldown.Value());
    EXPECT_TRUE(port.isDockable.Value());
    EXPECT_TRUE(area->activeSelf());

    // Undocked, docked again after 1 s and undocked 0.5 s later: 2 s from the last release.
    port.isOccupied.SetValue(true);
    EXPECT_FALSE(port.isDockable.Value());
    EXPECT_FALSE(area->activeSelf());
    port.isOccupied.SetValue(false);
    EXPECT_TRUE(port.isOnCooldown.Value());
    Frames(50);
    port.isOccupied.SetValue(true);
    Frames(25);
    port.isOccupied.SetValue(false);
    Frames(kCooldownFrames - 5);
    EXPECT_TRUE(port.isOnCooldown.Value()) << "the first release's wait was cancelled";
    Frames(6);
    EXPECT_FALSE(port.isOnCooldown.Value());
    EXPECT_TRUE(port.isDockable.Value());

    // Put away for 1 s half way through its cooldown, it waits out the rest when it is back.
    port.isOccupied.SetValue(true);
    port.isOccupied.SetValue(false);
    Frames(50);
    craft.rocket->sceneObject()->SetActive(false);
    Frames(50);
    craft.rocket->sceneObject()->SetActive(true);
    EXPECT_TRUE(port.isOnCooldown.Value());
    Frames(2);
    EXPECT_FALSE(port.isOnCooldown.Value());
}

TEST_F(DockingPortTest, APartAgainstTheFaceOccupiesThePort) {
    Craft a = MakeCraft("A", {0.0f, 0.0f}, 0.0f);
    Craft b = MakeCraft("B", {0.0f, kDockDistance + 0.1f}, 180.0f);
    a.module->UpdateOccupied();
    EXPECT_FALSE(a.module->isOccupied.Value()) << "the hull is joined, but clear of the face";
    Occupy(a);
    EXPECT_TRUE(a.module->isOccupied.Value());
    Settle();
    EXPECT_FALSE(a.module->trigger->sceneObject()->activeSelf());
    EXPECT_FALSE(Lists(b.module, a.module));
    // Even with the other port listed, an occupied port neither pulls nor docks.
    a.module->AddPort(b.module);
    b.module->forceMultiplier.SetValue(0.0f);
    Frames(20);
    EXPECT_EQ(a.body->velocity(), engine::Vector2());
    EXPECT_TRUE(rockets.Merges().empty());
}

TEST_F(DockingPortTest, ADestroyedPortLeavesTheListsOfItsNeighbours) {
    Craft a = MakeCraft("A", {0.0f, 0.0f}, 0.0f);
    Craft b = MakeCraft("B", {0.0f, kDockDistance + 1.0f}, 180.0f);
    Craft c = MakeCraft("C", {1.0f, kDockDistance + 1.0f}, 180.0f);
    for (Craft* craft : {&a, &b, &c}) craft->module->forceMultiplier.SetValue(0.0f);
    Settle();
    ASSERT_TRUE(Lists(b.module, a.module));
    ASSERT_TRUE(Lists(c.module, a.module));
    engine::DestroyImmediate(a.port->sceneObject());
    EXPECT_EQ(b.module->nearbyPorts.size(), 1u);
    EXPECT_TRUE(Lists(b.module, c.module));
    EXPECT_EQ(c.module->nearbyPorts.size(), 1u);
}

// Two ports of the game's own template, each on a rocket of its own: the second turned upside down so the
// faces meet, 0.1 m beyond docking distance.
TEST_F(DockingPortTest, TwoPortsMadeFromTheTemplateDock) {
    engine::PhysicsFields::Register();
    GeneratedAssets::AddResourceRoot();
    auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    ASSERT_EQ(loader->parts.count("Docking Port"), 1u);
    const VariantRef variant(loader->parts.at("Docking Port").Get(), -1, -1);
    Part* first = loader->CreatePart(variant, false);
    Part* second = loader->CreatePart(variant, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->orientation->orientation.SetValue({1.0f, 1.0f, 180.0f});
    DockingPortModule* portA = first->GetModules<DockingPortModule>().front();
    DockingPortModule* portB = second->GetModules<DockingPortModule>().front();
    EXPECT_EQ(portA->dockDistance, 0.3f);
    EXPECT_EQ(portA->pullDistance, 3.0f);
    EXPECT_EQ(portA->pullForce, 2.0f);
    EXPECT_EQ(portA->forceMultiplier.Value(), 0.5f);

    Rocket* player = rockets.MakeRocket({first}, {});
    Rocket* other = rockets.MakeRocket({second}, {});
    other->transform()->SetPosition({0.0f, 0.4f, 0.0f});
    for (Rocket* rocket : {player, other})
        rocket->rb2d = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    player->isPlayer.SetValue(true);
    Frames(kCooldownFrames + 2);
    ASSERT_TRUE(portA->isDockable.Value());
    ASSERT_TRUE(Lists(portA, portB)) << "the trigger areas meet on their layer";
    Frames(30);
    ASSERT_EQ(rockets.Merges().size(), 1u);
    EXPECT_EQ(rockets.Merges()[0].into, player);
    EXPECT_EQ(second->rocket.Get(), player);
    // Docked face to face, each port is occupied by the other.
    EXPECT_TRUE(portA->isOccupied.Value());
    EXPECT_TRUE(portB->isOccupied.Value());
    EXPECT_FALSE(portA->trigger->sceneObject()->activeSelf());
}

// Keeps the steps the slider records and runs each change.
class DockingSliderUndo : public UndoManager {
public:
    int steps = 0;
    int changes = 0;
    void RecordStatChangeStep(const std::vector<Part*>& parts, const std::function<void()>& change,
                              bool newStep) override {
        EXPECT_EQ(parts.size(), 2u);
        steps += newStep ? 1 : 0;
        ++changes;
        change();
    }
};

TEST_F(DockingPortTest, TheBuildSlidersDragIsOneUndoStepSettingEveryPortShown) {
    GeneratedAssets::AddResourceRoot();
    auto* undo = engine::SceneObject::Create("Undo")->AddComponent<DockingSliderUndo>();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* copy = TemplateCopy::Make("Stats Menu", canvas->transform(), "test");
    ASSERT_NE(copy, nullptr);
    auto* menu = copy->GetComponent<StatsMenu>();
    Part* a = MakePortPart("A", 0.0f);
    Part* b = MakePortPart("B", 0.0f);
    DockingPortModule* portA = a->GetModules<DockingPortModule>().front();
    DockingPortModule* portB = b->GetModules<DockingPortModule>().front();
    portA->forceMultiplier.SetValue(0.25f);

    // Outside the build scene a port has no rows.
    a->DrawPartStats({a, b}, *menu, PartDrawSettings::World);
    EXPECT_TRUE(menu->rows.size() == 1u) << "the mass only";
    menu->rows.clear();

    menu->Open(
        {},
        [&](StatsMenu& m) {
            a->DrawPartStats({a, b}, m, PartDrawSettings::Build);
        },
        true);
    engine::SceneObject* row = nullptr;
    for (const auto& created : menu->createdObjects)
        if (created && created->name() == "Slider Template") row = created.Get();
    ASSERT_NE(row, nullptr);
    auto text = [row](const char* child) {
        return row->Find(child)->GetComponent<engine::TextLabel>()->text();
    };
    auto valueText = [&text] { return text("Value Text"); };
    auto shown = [](float kiloNewtons) {
        return StatsMenu::SplitLabelValue(1, Units::FormatMagnetForce(kiloNewtons, true));
    };
    EXPECT_EQ(valueText(), shown(1.0f)) << "2 kN x 2 x 0.25";
    EXPECT_EQ(text("Value Size"), shown(2.0f)) << "sized for the pull at the slider's middle";
    auto* back = row->Find("Back")->GetComponent<Button>();
    back->onDown.Invoke(InputStartData{InputType::Touch, TouchPosition{{0, 0}}});
    for (int i = 0; i < 4; ++i)
        back->onHold.Invoke(InputStayData{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{{-40, 0}}});
    EXPECT_EQ(undo->steps, 1);
    EXPECT_GT(undo->changes, 1);
    EXPECT_LT(portA->forceMultiplier.Value(), 0.25f);
    EXPECT_EQ(portB->forceMultiplier.Value(), portA->forceMultiplier.Value());
    EXPECT_EQ(valueText(), shown(portA->Pull())) << "the label follows the slider";
    menu->Close();
}

}  // namespace
}  // namespace Tavo
