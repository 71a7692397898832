/*
 * Checks the gauges and the line that show resource transfers between tanks of the player's
 * rocket. A test puts tank and group pairs into the rocket's transfer list, makes the rocket the
 * player and steps frames. The drawer then takes gauges and lines from its pools, and the tests
 * read back the active ones. Expected places are worked out separately, from each tank's centre of
 * mass through the same camera. The last tests cover the animation of the line and the conditions
 * under which everything is hidden.
 */
#include "src/world/scene/hud/ResourceTransferDrawer.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/ResourceType.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/RocketResources.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/hud/TransferGauge.h"
#include "src/world/scene/hud/TransferLine.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::World {
namespace {

// The drawer over a player rocket whose tanks are parts standing apart, seen by an orthographic camera,
// with gauge and line templates made in code.
class ResourceTransferDrawerTest : public ::testing::Test {
protected:
    ResourceTransferDrawerTest() {
        WorldFields::Register();
        engine::SceneObject* view = engine::SceneObject::Create("Camera");
        view->transform()->SetPosition({0, 0, -10});
        camera = view->AddComponent<engine::Camera>();
        // An orthographic view keeps the screen distance between two tanks the same whatever their
        // depth.
        camera->SetOrthographic(true);
        auto* manager = view->AddComponent<Cameras::CameraManager>();
        manager->distance.SetValue(20.0f);
        view->AddComponent<Cameras::ActiveCameraManager>();
        Cameras::ActiveCameraManager::SetCamera(manager);
        controller = engine::SceneObject::Create("Player")->AddComponent<PlayerController>();
        map = engine::SceneObject::Create("Map")->AddComponent<MapManager>();
        Map::manager = map;

        auto* gaugeObject = engine::SceneObject::Create("Gauge");
        auto* gauge = gaugeObject->AddComponent<TransferGauge>();
        gauge->holder = gaugeObject->AddComponent<engine::RectTransform>();
        gauge->resourceBar =
            engine::SceneObject::Create("Fill", gaugeObject->transform())->AddComponent<engine::Image>();
        auto* percent = engine::SceneObject::Create("Percent", gaugeObject->transform());
        percent->AddComponent<engine::TextLabel>();
        gauge->percentText = percent->AddComponent<TextAdapter>();
        // The template itself is off, and the helpers below look at pool items that are switched
        // on.
        gaugeObject->SetActive(false);
        auto* lineObject = engine::SceneObject::Create("Line");
        auto* line = lineObject->AddComponent<TransferLine>();
        line->holder = lineObject->AddComponent<engine::RectTransform>();
        line->transferAnimation =
            engine::SceneObject::Create("Chevrons", lineObject->transform())->AddComponent<MoveModule>();
        lineObject->SetActive(false);

        auto* root = engine::SceneObject::Create("Transfer Drawer");
        // Switched on again only after the holder and both templates are assigned to the drawer.
        root->SetActive(false);
        holder =
            engine::SceneObject::Create("Holder", root->transform())->AddComponent<engine::RectTransform>();
        // Something already in the holder, so that putting the line first is seen.
        engine::SceneObject::Create("Backdrop", holder->transform());
        drawer = root->AddComponent<ResourceTransferDrawer>();
        drawer->transferHolder = holder;
        drawer->gaugeTemplate = gauge;
        drawer->lineTemplate = line;
        root->SetActive(true);

        Part* capsule = testing::StandInRockets::MakePart("Capsule");
        rocket = rockets.MakeRocket({capsule}, {});
        resources = rocket->sceneObject()->AddComponent<RocketResources>();
        rocket->resources = resources;
    }
    // Both pointers are static and would otherwise still lead the next test to the objects of this
    // one.
    ~ResourceTransferDrawerTest() override {
        PlayerController::main = nullptr;
        Map::manager = nullptr;
    }

    // A tank part at `position` (centre of mass 1 m above its origin) in a group of its own.
    RocketResources::Transfer Tank(const std::shared_ptr<ResourceType>& type, double percent,
                                   engine::Vector2 position) {
        // The part hangs from the rocket, so the position is local to it. The centre of mass is
        // given as text and must agree with the point used in ScreenOf, which is 1 above the
        // origin; change the two together.
        Part* part = testing::StandInRockets::MakePart("Tank", rocket->transform());
        part->centerOfMass.y.input = "1";
        part->transform()->SetLocalPosition({position.x, position.y, 0});
        auto* group = engine::SceneObject::Create("Group")->AddComponent<ResourceModule>();
        group->resourceType = type;
        group->wetMass.SetValue(10);
        group->dryMassPercent.SetValue(0.1);
        group->resourcePercent.SetValue(percent);
        // The group joins the rocket's groups here, but the transfer list is left to the caller,
        // which stores the returned pair there.
        resources->localGroups.push_back(group);
        return {part, group};
    }
    // Makes the rocket the player and runs one frame. Transfers may be listed before or after the
    // call, as long as another frame follows the later ones.
    void Play() {
        controller->player.SetValue(rocket);
        driver.Step();
    }

    // The pool keeps items that are no longer needed and switches them off, so its size says
    // nothing about what is shown. The tests also count on the pool's order being the order of the
    // transfers.
    std::vector<TransferGauge*> Gauges() const {
        std::vector<TransferGauge*> shown;
        for (const auto& gauge : drawer->GaugePool()->Items())
            if (gauge && gauge->sceneObject()->activeSelf()) shown.push_back(gauge.Get());
        return shown;
    }
    std::vector<TransferLine*> Lines() const {
        std::vector<TransferLine*> shown;
        for (const auto& line : drawer->LinePool()->Items())
            if (line && line->sceneObject()->activeSelf()) shown.push_back(line.Get());
        return shown;
    }
    // Where a gauge should be: the tank's centre of mass, taken to world space and then to the
    // screen, without asking the drawer.
    engine::Vector3 ScreenOf(const RocketResources::Transfer& transfer) const {
        return camera->WorldToScreenPoint(transfer.part->transform()->TransformPoint({0, 1, 0}));
    }

    // Built before the other members and destroyed after them, as the first one declared.
    engine::HeadlessDriver driver{0.02f};
    testing::StandInRockets rockets;
    std::shared_ptr<ResourceType> fuel = std::make_shared<ResourceType>();
    std::shared_ptr<ResourceType> oxygen = std::make_shared<ResourceType>();
    engine::Camera* camera = nullptr;
    PlayerController* controller = nullptr;
    MapManager* map = nullptr;
    engine::RectTransform* holder = nullptr;
    ResourceTransferDrawer* drawer = nullptr;
    Rocket* rocket = nullptr;
    RocketResources* resources = nullptr;
};

TEST_F(ResourceTransferDrawerTest, EachTransferGetsAGaugeOverItsTankAndOnlyTwoOfOneResourceALine) {
    struct Case {
        const char* name;
        std::vector<bool> oxygen;  // per transfer: oxygen instead of fuel
        std::size_t lines;
    };
    // The order of the cases matters, since one drawer runs through them. The line of the second
    // case has to disappear in the third, where there are still two transfers but of different
    // resources, and it must stay away when a third tank joins.
    const Case cases[] = {
        {"one", {false}, 0},
        {"two of one resource", {false, false}, 1},
        {"two of different resources", {false, true}, 0},
        {"three", {false, false, false}, 0},
    };
    Play();
    for (const Case& c : cases) {
        // Tanks of earlier cases stay on the rocket and in its groups; with the list cleared they
        // must not get a gauge any more.
        resources->transfers.clear();
        for (std::size_t i = 0; i < c.oxygen.size(); ++i)
            resources->transfers.push_back(
                Tank(c.oxygen[i] ? oxygen : fuel, 0.25 * double(i + 1), {3.0f * float(i), 2.0f}));
        driver.Step();
        const std::vector<TransferGauge*> gauges = Gauges();
        ASSERT_EQ(gauges.size(), c.oxygen.size()) << c.name;
        for (std::size_t i = 0; i < gauges.size(); ++i) {
            const engine::Vector3 want = ScreenOf(resources->transfers[i]);
            const engine::Vector3 at = gauges[i]->transform()->position();
            EXPECT_NEAR(at.x, want.x, 1e-3) << c.name << " gauge " << i;
            EXPECT_NEAR(at.y, want.y, 1e-3) << c.name << " gauge " << i;
            EXPECT_FLOAT_EQ(gauges[i]->resourceBar->fillAmount(), 0.25f * float(i + 1)) << c.name;
        }
        EXPECT_EQ(Lines().size(), c.lines) << c.name;
    }
}

TEST_F(ResourceTransferDrawerTest, TheLineRunsUnderTheGaugesFromTheFirstToTheSecond) {
    resources->transfers = {Tank(fuel, 0.5, {0, 0}), Tank(fuel, 0.2, {4, 3})};
    Play();
    driver.Step();
    const std::vector<TransferGauge*> gauges = Gauges();
    const std::vector<TransferLine*> lines = Lines();
    ASSERT_EQ(gauges.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(gauges[0]->percentText->Text(), "50%");
    EXPECT_EQ(gauges[1]->percentText->Text(), "20%");
    // The holder already had the backdrop as a child, so index 0 means the line was moved there
    // and not just added.
    EXPECT_EQ(lines[0]->transform()->GetSiblingIndex(), 0u) << "drawn first, under everything";

    // Local positions, because the line and the gauges share a parent and the length is set as the
    // line's width in that same space.
    const engine::Vector3 a = gauges[0]->transform()->localPosition();
    const engine::Vector3 b = gauges[1]->transform()->localPosition();
    const engine::Vector3 from = lines[0]->transform()->localPosition();
    EXPECT_FLOAT_EQ(from.x, a.x);
    EXPECT_FLOAT_EQ(from.y, a.y);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // The direction check below divides by this length, and two gauges in one spot would prove
    // nothing about where the line points.
    ASSERT_GT(length, 1.0f);
    EXPECT_FLOAT_EQ(lines[0]->holder->sizeDelta().x, length);
    // The width alone carries the length; the line starts at the first gauge and is turned towards
    // the second.
    EXPECT_EQ(lines[0]->holder->sizeDelta().y, 0.0f);
    // Its +x axis points at the second gauge.
    const engine::Vector3 right = lines[0]->transform()->right();
    EXPECT_NEAR(right.x, (b.x - a.x) / length, 1e-4);
    EXPECT_NEAR(right.y, (b.y - a.y) / length, 1e-4);
    EXPECT_TRUE(lines[0]->Animating());
}

TEST_F(ResourceTransferDrawerTest, TheLineStopsWhenTheSourceIsEmptyOrTheTargetFull) {
    struct Case {
        const char* name;
        double source, target;
        bool animating;
    };
    const Case cases[] = {
        {"moving", 0.5, 0.5, true},
        {"source empty", 0.0, 0.5, false},
        {"target full", 0.5, 1.0, false},
        {"moving again", 0.2, 0.9, true},
    };
    resources->transfers = {Tank(fuel, 0.5, {0, 0}), Tank(fuel, 0.5, {0, 4})};
    Play();
    for (const Case& c : cases) {
        // The fills change inside groups that are already listed, so the drawer has to read them
        // anew as frames pass.
        resources->transfers[0].group->resourcePercent.SetValue(c.source);
        resources->transfers[1].group->resourcePercent.SetValue(c.target);
        driver.StepFrames(3);
        const std::vector<TransferLine*> lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << c.name << ": shown either way";
        EXPECT_EQ(lines[0]->Animating(), c.animating) << c.name;
        // The line's own answer and the animation component are checked separately, so one cannot
        // stop without the other.
        EXPECT_EQ(lines[0]->transferAnimation->enabled(), c.animating) << c.name;
    }
}

TEST_F(ResourceTransferDrawerTest, TheRunningAnimationStartsOverAtItsEnd) {
    resources->transfers = {Tank(fuel, 0.5, {0, 0}), Tank(fuel, 0.5, {0, 4})};
    Play();
    driver.Step();
    MoveModule& animation = *Lines()[0]->transferAnimation;
    animation.animationTime = 0.05f;
    // Twenty frames of 0.02 make 0.4, eight times the animation time of 0.05. An animation that
    // ran once would have ended and switched itself off long before.
    driver.StepFrames(20);  // many times round
    EXPECT_TRUE(animation.enabled());
    // Still below 1 after that many rounds, so the time was put back and did not run on.
    EXPECT_LT(animation.time.Value(), 1.0f);
}

TEST_F(ResourceTransferDrawerTest, AFarCameraTheMapOrAnotherPlayerHidesEverything) {
    resources->transfers = {Tank(fuel, 0.5, {0, 0}), Tank(fuel, 0.5, {0, 4})};
    Play();
    driver.Step();
    // Without gauges to begin with, the checks for nothing shown would pass for the wrong reason.
    ASSERT_EQ(Gauges().size(), 2u);

    controller->cameraDistance.SetValue(1001.0f);
    driver.Step();
    EXPECT_TRUE(Gauges().empty() && Lines().empty()) << "camera at 1001";
    // The limit belongs to the visible side: 1000 still shows the gauges, while 1001 hides them.
    controller->cameraDistance.SetValue(1000.0f);
    driver.Step();
    EXPECT_EQ(Gauges().size(), 2u) << "camera at 1000";

    map->mapMode.SetValue(true);
    driver.Step();
    EXPECT_TRUE(Gauges().empty() && Lines().empty()) << "map open";
    map->mapMode.SetValue(false);
    driver.Step();
    EXPECT_EQ(Gauges().size(), 2u) << "map closed";

    // Unlike the camera and the map, a lost player takes effect without a frame: the drawer
    // disables itself, hides what it had drawn and lets go of the rocket's resources.
    controller->player.SetValue(nullptr);
    EXPECT_FALSE(drawer->enabled());
    EXPECT_TRUE(Gauges().empty() && Lines().empty()) << "no rocket";
    EXPECT_EQ(drawer->resources.Value().Get(), nullptr);
}

}  // namespace
}  // namespace Tavo::World
