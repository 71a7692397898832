// The space-centre hub through the game's own scenes, headless, over a fixture world with the built-in
// solar system and tech tree: what it shows in career and sandbox worlds, the challenge sections, its
// saves, the first-session messages, the pause menu, and the way through the build scene and back.
#include "src/app/AppVersion.h"
#include "src/app/SceneLoader.h"
#include "src/career/CareerManager.h"
#include "src/career/TT_Element.h"
#include "src/career/TechTree.h"
#include "src/career/hub/TechTreeNode.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeUpgradeNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/career/challenges/Challenge.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/input/BasicMenu.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/input/ZoomData.h"
#include "src/parts/Units.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldLocation.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldMode.h"
#include "tests/game/BuildSceneGame.h"
#include "tests/game/BuildingStand.h"
#include "tests/game/HubSiteOnScreen.h"
#include "tests/game/ScreenBox.h"

#include "src/app/services/CameraManager.h"
#include "src/world_base/SpaceCenterData.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {
using testing::ScreenBox;

// One fixture world as the hub finds it on disk.
struct HubWorld {
    WorldMode::Mode mode = WorldMode::Mode::Career;
    CareerState record;
    std::set<std::string> completeChallenges;
    // Challenge owners by planet code name, in the world's order; ids are "<planet> <n>".
    std::vector<std::string> challengeOwners;
    bool player = false;
    int appStarts = 1;  // earlier starts of the app: the first session shows messages
    // Every challenge's description; its title is its id unless `title` is given.
    std::string title;
    std::string description;
};

class HubSceneTest : public testing::BuildSceneGame {
protected:
    // The fixture world open, as OpenBuild leaves it, without a scene change yet.
    void PrepareWorld(int appStarts, const std::function<void(WorldEntryManager&)>& prepare) {
        ASSERT_NO_FATAL_FAILURE(OpenFixtureWorld(appStarts, prepare));
        folder = Base::worldBase->paths;
    }
    void OpenHub(const HubWorld& spec) {
        ASSERT_NO_FATAL_FAILURE(PrepareWorld(spec.appStarts, [&](WorldEntryManager& world) {
            world.settings->mode.mode = spec.mode;
            WorldSave save = WorldSave::CreateNew("test");
            *save.career = spec.record;
            save.completeChallenges = spec.completeChallenges;
            save.rockets = std::make_shared<std::vector<RocketSave>>(1);
            save.rockets->front().rocketName = "Kept";
            if (spec.player) save.state.playerAddress = "Rocket 0";
            WorldSave::Save(world.paths->worldPersistentPath, true, save,
                            spec.mode == WorldMode::Mode::Career);
        }));
        auto* world = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(world, nullptr);
        world->challengesArray.clear();
        for (const std::string& owner : spec.challengeOwners) {
            const engine::Ref<Planet>* planet = Base::planetLoader->planets.Find(owner);
            ASSERT_NE(planet, nullptr) << owner;
            const std::string id = owner + " " + std::to_string(world->challengesArray.size());
            const std::string title = spec.title.empty() ? id : spec.title;
            world->challengesArray.push_back(std::make_shared<Challenge>(
                0, id, *planet, nullptr, [title] { return title; }, [d = spec.description] { return d; },
                ChallengeDifficulty::Easy, std::vector<std::shared_ptr<ChallengeStep>>{}, false));
        }
        ASSERT_NO_FATAL_FAILURE(GoToHub());
    }
    void GoToHub() {
        Base::sceneLoader->LoadHubScene();
        ASSERT_NO_FATAL_FAILURE(WaitFor("Hub"));
        driver.Step();
        hub = HubSceneManager::main.Get();
        ASSERT_NE(hub, nullptr) << (errors.empty() ? std::string("no error") : errors.front());
    }

    // The planet sections shown, in order: title and whether open.
    struct Section {
        std::string title;
        bool expanded;
        std::size_t rows;
        bool operator==(const Section&) const = default;
    };
    std::vector<Section> Sections() const {
        std::vector<Section> sections;
        engine::Transform* list = hub->challengesScroller->transform();
        for (std::size_t i = 0; i < list->childCount(); ++i) {
            engine::SceneObject* section = list->GetChild(i)->sceneObject();
            if (!section->activeSelf()) continue;  // the template
            auto* move = section->GetComponent<MoveModule>();
            engine::Transform* rows = section->transform()->GetChild(1);
            // The hidden row template and the closing spacer beside the rows.
            sections.push_back({section->GetComponentInChildren<TextAdapter>(true)->Text(),
                                move->time.Value() == 1.0f && rows->sceneObject()->activeSelf(),
                                rows->childCount() - 2});
        }
        return sections;
    }
    // A file of the world's persistent save once every queued write is done; it stays readable after the
    // world is left.
    std::string Persistent(std::string_view file) const {
        SavingCache::WaitForSaves();
        return folder->worldPersistentPath.GetFile(file).ReadText();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeInHierarchy();
    }
    static std::string Toast() {
        return MsgDrawer::main && MsgDrawer::main->text ? MsgDrawer::main->text->Text() : std::string();
    }

    HubSceneManager* hub = nullptr;
    std::shared_ptr<WorldReference> folder;
};

class HubModeTest : public HubSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HubModeTest, ACareerHubShowsFundsResearchAndChallengesAndASandboxOneOnlyTheTotals) {
    {
        const bool career = GetParam();
        HubWorld world;
        world.mode = career ? WorldMode::Mode::Career : WorldMode::Mode::Sandbox;
        world.record.funds = 25;
        world.challengeOwners = {"Earth", "Earth", "Moon"};
        world.completeChallenges = {"Earth 1"};
        ASSERT_NO_FATAL_FAILURE(OpenHub(world));

        EXPECT_EQ(Shown(hub->funds), career);
        EXPECT_EQ(hub->researchButtonText->transform()->parent()->sceneObject()->activeSelf(), career);
        EXPECT_EQ(Shown(hub->challengesButton), career);
        EXPECT_EQ(Shown(hub->challengesInfo), !career);
        // A sandbox keeps no career record.
        EXPECT_EQ(hub->fundsTexts.front()->Text(), career ? "Funds: $25,000,000" : "Funds: $0");
        EXPECT_EQ(hub->challengesInfoText->Text(), "Challenges: 1/3");
        EXPECT_EQ(hub->challengesButtonText->Text(), "Challenges 1/3");
        // Only a career builds the tree: the research panel links it.
        EXPECT_EQ(TechTree::main->elements_Dictionary.empty(), !career);
        EXPECT_FALSE(hub->resumeGameButton->isEnabled) << "no flight to resume";
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

INSTANTIATE_TEST_SUITE_P(CareerAndSandbox, HubModeTest, ::testing::Bool());

// The world view stands over the space centre: the assembly building at its place in the middle of the
// view, drawn with its picture, and the launch pad at the pad's place.
TEST_P(HubModeTest, TheWorldViewShowsTheSpaceCentresBuildingsAtTheirPlaces) {
    HubWorld world;
    world.mode = GetParam() ? WorldMode::Mode::Career : WorldMode::Mode::Sandbox;
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    driver.Step();
    SpaceCenter* centre = hub->spaceCenter.Get();
    ASSERT_NE(centre, nullptr);
    const SpaceCenterData& site = Base::planetLoader->spaceCenter;
    struct Case {
        const char* name;
        const Building& building;
        Location expected;
    };
    const Case cases[] = {{"assembly building", centre->vab, SpaceCenter::AssemblyBuildingLocation()},
                          {"launch pad", centre->launchPad, site.LaunchPadLocation()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.building.building && c.building.building->location);
        const Location at = c.building.building->location->Value();
        EXPECT_EQ(at.planet.Get(), c.expected.planet.Get());
        EXPECT_NEAR(at.position.x, c.expected.position.x, 1e-6);
        EXPECT_NEAR(at.position.y, c.expected.position.y, 1e-6);
        const auto* picture =
            c.building.building->sceneObject()->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite(), nullptr) << "its picture loaded";
        EXPECT_TRUE(picture->sceneObject()->activeInHierarchy());
    }
    // Both places are in the view.
    const engine::Camera* camera = hub->worldCamera->camera.Get();
    ASSERT_NE(camera, nullptr);
    for (const Case& c : cases) {
        const engine::Vector3 seen =
            camera->WorldToViewportPoint(c.building.building->transform()->position());
        EXPECT_TRUE(seen.x > 0.0f && seen.x < 1.0f && seen.y > 0.0f && seen.y < 1.0f)
            << c.name << " seen at " << seen.x << ", " << seen.y;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

class HubSiteTest : public HubSceneTest, public ::testing::WithParamInterface<double> {};

// At any angle of the site both pictures stand on the ground, upright on the local vertical, the assembly
// building beside the pad on the same side as at the top of the planet, and the hub's view over it; the
// locations stay where saves and challenges know them.
TEST_P(HubSiteTest, BothBuildingsStandUprightOnTheGroundWhereverTheSiteIs) {
    ASSERT_NO_FATAL_FAILURE(PrepareWorld(1, [](WorldEntryManager& world) {
        world.settings->mode.mode = WorldMode::Mode::Career;
        WorldSave::Save(world.paths->worldPersistentPath, true, WorldSave::CreateNew("test"), true);
    }));
    Base::planetLoader->spaceCenter.angle = GetParam();
    ASSERT_NO_FATAL_FAILURE(GoToHub());
    driver.Step();
    const SpaceCenter& centre = *hub->spaceCenter;
    const Double2 pad = Base::planetLoader->spaceCenter.LaunchPadLocation().position;
    EXPECT_EQ(centre.launchPad.building->location->position.Value(), pad);
    EXPECT_EQ(centre.vab.building->location->position.Value(), pad + Double2(-300.0, -8.0));

    std::vector<testing::BuildingStand> stands;
    for (const Building* building : {&centre.vab, &centre.launchPad}) {
        const auto stand = testing::BuildingStand::Of(*building->building);
        ASSERT_TRUE(stand.has_value());
        SCOPED_TRACE(building->building->sceneObject()->name());
        EXPECT_TRUE(stand->drawn);
        EXPECT_NEAR(stand->aboveGround, 0.0, 0.25);
        EXPECT_NEAR(stand->leanDegrees, 0.0, 0.01);
        stands.push_back(*stand);
    }
    // Along the surface, whatever the hills between them.
    const double turn =
        std::remainder(stands[0].foot.AngleRadians() - stands[1].foot.AngleRadians(), 2.0 * std::numbers::pi);
    EXPECT_NEAR(turn * hub->spaceCenter->vab.building->location->planet.Value()->Radius(), 300.0, 2.0)
        << "counter-clockwise of the pad";

    // The view is turned upright with the site: both feet in it, level, the building left of the pad.
    const engine::Camera* camera = hub->worldCamera->camera.Get();
    std::vector<engine::Vector3> seen;
    for (const testing::BuildingStand& stand : stands) {
        const engine::Vector2 footInScene = WorldView::ToLocalPosition(stand.foot);
        seen.push_back(camera->WorldToViewportPoint({footInScene.x, footInScene.y, 0.0f}));
        EXPECT_TRUE(seen.back().x > 0.0f && seen.back().x < 1.0f && seen.back().y > 0.0f &&
                    seen.back().y < 1.0f)
            << seen.back().x << ", " << seen.back().y;
    }
    EXPECT_LT(seen[0].x, seen[1].x);
    const double upright = stands[0].foot.AngleRadians() * 180.0 / std::numbers::pi - 90.0;
    EXPECT_NEAR(std::remainder(hub->worldCamera->CameraRotationDegrees() - upright, 360.0), 0.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(SiteAngles, HubSiteTest, ::testing::Values(90.0, 35.0, 200.0));

// A rocket is spawned with its bottom at the pad's location, a fixed height above the planet's radius; on
// the shipped site the ground there is level at that height, under the pad's picture and the assembly
// building's alike, so a launched rocket stands on the pad instead of inside or above the ground.
TEST_F(HubSceneTest, TheShippedLaunchSiteIsLevelGroundAtThePadsHeight) {
    ASSERT_NO_FATAL_FAILURE(OpenHub(HubWorld{}));
    driver.Step();
    const SpaceCenterData& site = Base::planetLoader->spaceCenter;
    const engine::Ref<Planet> planet = site.Planet();
    ASSERT_TRUE(planet);
    const Location pad = site.LaunchPadLocation();
    EXPECT_NEAR(pad.position.magnitude() - planet->Radius(), site.position_LaunchPad.height, 1e-6);
    EXPECT_NEAR(planet->GetTerrainHeightAtAngle(pad.position.AngleRadians()), site.position_LaunchPad.height,
                0.01)
        << "the ground under the spawn point";
    for (const Building* building : {&hub->spaceCenter->vab, &hub->spaceCenter->launchPad}) {
        SCOPED_TRACE(building->building->sceneObject()->name());
        const auto stand = testing::BuildingStand::Of(*building->building);
        ASSERT_TRUE(stand.has_value());
        EXPECT_NEAR(stand->foot.magnitude() - planet->Radius(), site.position_LaunchPad.height, 0.25);
    }
}

class HubSectionsTest : public HubSceneTest, public ::testing::WithParamInterface<int> {};

struct HubScreen {
    const char* name;
    int width, height;
};
class HubScreenTest : public HubSceneTest, public ::testing::WithParamInterface<HubScreen> {};

TEST_P(HubSectionsTest, SectionsFollowThePlanetTreeAndOnlyEarthWithFewDoneStartsOpen) {
    // Earth holds six; `done` of them are complete.
    {
        const int done = GetParam();
        HubWorld world;
        world.challengeOwners = {"Mars", "Earth", "Earth", "Earth", "Moon",
                                 "Sun",  "Earth", "Earth", "Earth", "Phobos"};
        for (const int earth : {1, 2, 3, 6, 7, 8})
            if (static_cast<int>(world.completeChallenges.size()) < done)
                world.completeChallenges.insert("Earth " + std::to_string(earth));
        world.completeChallenges.insert("Moon 4");
        ASSERT_NO_FATAL_FAILURE(OpenHub(world));
        const bool open = done <= 4;
        const std::string earth = "Earth " + std::to_string(done) + "/6";
        // The star first, then each planet before its moons; bodies without challenges have no section.
        EXPECT_EQ(Sections(), (std::vector<Section>{{"Sun 0/1", false, 1},
                                                    {earth, open, 6},
                                                    {"Moon 1/1", false, 1},
                                                    {"Mars 0/1", false, 1},
                                                    {"Phobos 0/1", false, 1}}));
        EXPECT_EQ(hub->challengesButtonText->Text(), "Challenges " + std::to_string(done + 1) + "/10");
    }
}

INSTANTIATE_TEST_SUITE_P(EarthDone, HubSectionsTest, ::testing::Values(4, 5));

// A long title and a description of two lines keep to their row, the title above the text, on a phone and
// in a wide window.
TEST_P(HubScreenTest, AChallengeRowKeepsItsTitleAndDescriptionInsideTheRow) {
    engine::Display::SetSize(GetParam().width, GetParam().height);
    HubWorld world;
    world.challengeOwners = {"Earth", "Earth"};
    world.title = "Land on the Moon and return";
    world.description = "Reach the Moon, land safely on its surface\nand bring the crew back home";
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    engine::Display::SetSize(GetParam().width, GetParam().height);
    hub->OpenAchievements();
    for (int frame = 0; frame < 10; ++frame) driver.Step();
    std::size_t rows = 0;
    for (const engine::TextLabel* label :
         hub->challengesScroller->sceneObject()->GetComponentsInChildren<engine::TextLabel>()) {
        if (label->sceneObject()->name() != "Text" || label->text().empty()) continue;
        ++rows;
        SCOPED_TRACE(label->text());
        const engine::RectTransform* rect = label->rectTransform();
        EXPECT_LE(label->preferredHeight(), rect->rect().height + 0.5f);
        const auto* row = engine::RectTransform::Of(label->transform()->parent());
        EXPECT_TRUE(ScreenBox(*row).Contains(ScreenBox(*rect)));
    }
    EXPECT_EQ(rows, 2u) << "both rows were drawn";
}

INSTANTIATE_TEST_SUITE_P(Screens, HubScreenTest,
                         ::testing::Values(HubScreen{"PhoneUpright", 540, 960}, HubScreen{"Wide", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

using testing::HubShape;

class HubLayoutTest : public HubSceneTest, public ::testing::WithParamInterface<HubShape> {
protected:
    // Both buildings drawn whole on the screen, large enough to make out, and no button or plate over
    // either of them.
    void ExpectTheSiteInView(const char* when) const {
        SCOPED_TRACE(when);
        const float width = static_cast<float>(engine::Display::width());
        const float height = static_cast<float>(engine::Display::height());
        const testing::Box screen{{0.0f, 0.0f}, {width, height}};
        testing::ExpectTheSiteClearOfThePlates(*hub, screen);
        const engine::Camera& camera = *hub->worldCamera->camera;
        const testing::Box assembly = testing::DrawnBox(*hub->spaceCenter->vab.building, camera);
        EXPECT_GT(assembly.height(), std::min(width, height) / 8.0f) << "the assembly building is made out";
    }
};

// On every screen shape, and again once the screen is turned, the hub shows the whole space centre: the
// assembly building and the launch pad stand clear of the buttons and plates. The challenges plate shows
// its totals once.
TEST_P(HubLayoutTest, TheButtonsLeaveBothBuildingsInView) {
    const HubShape& shape = GetParam();
    engine::Display::SetSize(shape.width, shape.height);
    HubWorld world;
    world.mode = shape.mode;
    world.challengeOwners = {"Earth", "Earth", "Moon"};
    world.completeChallenges = {"Earth 1"};
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    engine::Display::SetSize(shape.width, shape.height);
    for (int frame = 0; frame < 3; ++frame) driver.Step();
    ExpectTheSiteInView("opened");

    const bool career = shape.mode == WorldMode::Mode::Career;
    const engine::SceneObject& challenges = *(career ? hub->challengesButton : hub->challengesInfo);
    EXPECT_EQ(testing::ShownTexts(challenges),
              std::vector<std::string>{career ? "Challenges 1/3" : "Challenges: 1/3"});

    engine::Display::SetSize(shape.height, shape.width);
    for (int frame = 0; frame < 3; ++frame) driver.Step();
    ExpectTheSiteInView("turned");

    // A minimised window has no size: the view keeps its framing and comes back whole.
    engine::Display::SetSize(0, 0);
    for (int frame = 0; frame < 3; ++frame) driver.Step();
    const engine::Vector3 eye = hub->worldCamera->camera->transform()->position();
    EXPECT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z)) << "minimised";
    engine::Display::SetSize(shape.height, shape.width);
    for (int frame = 0; frame < 3; ++frame) driver.Step();
    ExpectTheSiteInView("restored");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubLayoutTest,
                         ::testing::Values(HubShape{"PhoneUpright", 540, 960, WorldMode::Mode::Sandbox},
                                           HubShape{"NarrowWindow", 405, 720, WorldMode::Mode::Career},
                                           HubShape{"TallPhone", 1080, 2340, WorldMode::Mode::Sandbox},
                                           HubShape{"LongPhone", 1080, 2520, WorldMode::Mode::Career},
                                           HubShape{"Wide", 1280, 720, WorldMode::Mode::Sandbox},
                                           HubShape{"WideCareer", 1280, 720, WorldMode::Mode::Career},
                                           HubShape{"NearSquare", 1024, 960, WorldMode::Mode::Career},
                                           HubShape{"Short", 1280, 480, WorldMode::Mode::Career},
                                           HubShape{"SmallWide", 960, 540, WorldMode::Mode::Sandbox},
                                           HubShape{"WidePhone", 2340, 1080, WorldMode::Mode::Sandbox}),
                         [](const auto& info) { return std::string(info.param.name); });

class HubResearchScreenTest : public HubSceneTest, public ::testing::WithParamInterface<HubScreen> {
protected:
    void OpenResearchAt(const HubScreen& screen, const HubWorld& world = {}) {
        engine::Display::SetSize(screen.width, screen.height);
        ASSERT_NO_FATAL_FAILURE(OpenHub(world));
        engine::Display::SetSize(screen.width, screen.height);
        hub->OpenResearch();
        for (int frame = 0; frame < 10; ++frame) driver.Step();
    }

    void Settle() {
        const TechTreeView& view = *hub->tree_Research;
        for (int frame = 0; frame < 600 && view.animating; ++frame) driver.Step();
        ASSERT_FALSE(view.animating);
    }

    TechTreeNode* NodeOf(const std::string& item) const {
        for (TechTreeNode* node :
             hub->tree_Research->treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>())
            if (node->Data()->Name_ID() == item) return node;
        return nullptr;
    }

    // The text of `label` as drawn: its font size in screen pixels.
    static float DrawnFontPixels(const engine::TextLabel& label) {
        const auto* rect = label.sceneObject()->GetComponent<engine::RectTransform>();
        return label.fontSize() * ScreenBox(label.sceneObject()).height() / rect->rect().height;
    }

    // Along each axis a tree shorter than the panel lies inside it and a longer one covers it.
    static void ExpectKeptOnThePanel(const testing::Box& tree, const testing::Box& panel) {
        const auto keptOn = [](float low, float high, float panelLow, float panelHigh) {
            return high - low <= panelHigh - panelLow ? low >= panelLow - 0.5f && high <= panelHigh + 0.5f
                                                      : low <= panelLow + 0.5f && high >= panelHigh - 0.5f;
        };
        EXPECT_TRUE(keptOn(tree.min.x, tree.max.x, panel.min.x, panel.max.x))
            << "tree x " << tree.min.x << ".." << tree.max.x << " panel x " << panel.min.x << ".."
            << panel.max.x;
        EXPECT_TRUE(keptOn(tree.min.y, tree.max.y, panel.min.y, panel.max.y))
            << "tree y " << tree.min.y << ".." << tree.max.y << " panel y " << panel.min.y << ".."
            << panel.max.y;
    }

    testing::Box TreeBox() const {
        testing::Box all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const TechTreeNode* node :
             hub->tree_Research->treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>()) {
            const testing::Box box = ScreenBox(node->sceneObject());
            all = {{std::min(all.min.x, box.min.x), std::min(all.min.y, box.min.y)},
                   {std::max(all.max.x, box.max.x), std::max(all.max.y, box.max.y)}};
        }
        return all;
    }

    // Every node's text big enough to read. Where the whole tree then fits the panel it is shown whole;
    // elsewhere it is shown no larger than reading takes, from its root up, kept on the panel.
    void ExpectTheTreeReadableAndOnThePanel() const {
        const TechTreeView& view = *hub->tree_Research;
        const auto nodes = view.treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>();
        ASSERT_FALSE(nodes.empty());
        for (const TechTreeNode* node : nodes)
            for (const engine::TextLabel* label :
                 node->sceneObject()->GetComponentsInChildren<engine::TextLabel>())
                if (!label->text().empty()) {
                    EXPECT_GE(DrawnFontPixels(*label), TechTreeView::kReadableTextPixels - 0.01f)
                        << node->sceneObject()->name() << " \"" << label->text() << "\"";
                }
        const testing::Box panel = ScreenBox(view.sceneObject());
        const testing::Box tree = TreeBox();
        if (panel.Contains(tree)) {
            ExpectTheTreeInsideThePanel();
            return;
        }
        EXPECT_NEAR(view.treeHolder->transform()->localScale().x, view.ReadableScale(), 1e-4f)
            << "no larger than reading takes";
        const testing::Box root = ScreenBox(nodes.front()->sceneObject());
        EXPECT_TRUE(panel.Contains(root)) << "the root " << nodes.front()->sceneObject()->name();
        ExpectKeptOnThePanel(tree, panel);
        EXPECT_LE(view.ZoomFloor(), TechTreeView::kMinScale) << "a zoom out reaches the whole tree";
        ExpectEachLineToJoinItsOwnNodes(view, nodes);
    }

    // Every node of the shipped tree inside the research panel, and each part picture inside its node.
    void ExpectTheTreeInsideThePanel() const {
        const TechTreeView& view = *hub->tree_Research;
        const testing::Box panel = ScreenBox(view.sceneObject());
        const float scale = view.treeHolder->transform()->localScale().x;
        EXPECT_LE(scale, TechTreeView::kMaxScale);
        const auto nodes = view.treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>();
        ASSERT_FALSE(nodes.empty());
        testing::Box tree{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const TechTreeNode* node : nodes) {
            SCOPED_TRACE(node->sceneObject()->name());
            const testing::Box box = ScreenBox(node->sceneObject());
            EXPECT_TRUE(panel.Contains(box))
                << "node x " << box.min.x << ".." << box.max.x << " y " << box.min.y << ".." << box.max.y
                << " in panel x " << panel.min.x << ".." << panel.max.x << " y " << panel.min.y << ".."
                << panel.max.y;
            const auto* parts = dynamic_cast<const TechTreePartsNode*>(node);
            if (parts && parts->partPreview) {
                EXPECT_TRUE(box.Contains(ScreenBox(parts->partPreview->sceneObject()))) << "its picture";
            }
            tree = {{std::min(tree.min.x, box.min.x), std::min(tree.min.y, box.min.y)},
                    {std::max(tree.max.x, box.max.x), std::max(tree.max.y, box.max.y)}};
        }
        // Below the zoom floor only as far as showing the whole tree takes: it then fills the panel.
        if (scale < TechTreeView::kMinScale) {
            EXPECT_TRUE(tree.height() > 0.9f * panel.height() || tree.width() > 0.9f * panel.width())
                << "scale " << scale << " for a tree of " << tree.width() << " x " << tree.height()
                << " in a panel of " << panel.width() << " x " << panel.height();
        }
        EXPECT_GE(scale, view.ZoomFloor()) << "a zoom can get back to the opening scale";
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j)
                EXPECT_FALSE(ScreenBox(nodes[i]->sceneObject()).Overlaps(ScreenBox(nodes[j]->sceneObject())))
                    << nodes[i]->sceneObject()->name() << " and " << nodes[j]->sceneObject()->name();
        ExpectEachLineToJoinItsOwnNodes(view, nodes);
    }

    // Each node but the root has a line from its parent's top edge to its own bottom edge (a card's, not
    // the taller layout box's), and no other node sits where that line's last run would seem to come from
    // it. None was left where its template put it.
    static void ExpectEachLineToJoinItsOwnNodes(const TechTreeView& view,
                                                const std::vector<TechTreeNode*>& nodes) {
        std::vector<testing::Box> lines;
        const engine::Transform& holder = *view.treeHolder->transform();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (holder.GetChild(i)->sceneObject()->name() == "Line")
                lines.push_back(ScreenBox(holder.GetChild(i)->sceneObject()));
        ASSERT_FALSE(lines.empty());
        float width = 1e9f;
        for (const testing::Box& line : lines) width = std::min({width, line.width(), line.height()});
        // A line's ends reach half its width into the nodes it joins, so the joins show no gap.
        const auto vertical = [&](const testing::Box& line, const testing::Box& node) {
            return line.width() <= width + 0.01f && line.centre().x >= node.min.x &&
                   line.centre().x <= node.max.x;
        };
        const auto near = [](float a, float b) { return std::abs(a - b) <= 1.0f; };
        std::map<std::string, const TechTreeNode*> byItem;
        for (const TechTreeNode* node : nodes) byItem[node->Data()->Name_ID()] = node;
        // Where the elbows out of each parent turn, by parent.
        std::map<std::string, std::vector<float>> turns;

        for (const TechTreeNode* node : nodes) {
            const TT_Element& element = *TechTree::main->elements_Dictionary.at(node->Data()->Name_ID());
            if (!element.HasParent()) continue;
            SCOPED_TRACE(element.name_ID + " above " + element.parent_Name_ID);
            const testing::Box child = ScreenBox(node->sceneObject());
            const testing::Box parent = ScreenBox(byItem.at(element.parent_Name_ID)->sceneObject());
            const auto in = std::find_if(lines.begin(), lines.end(), [&](const testing::Box& line) {
                return vertical(line, child) && near(line.max.y, child.min.y + width / 2);
            });
            if (in == lines.end()) {
                ADD_FAILURE() << "no line meets the bottom edge at " << child.min.y;
                continue;
            }
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const testing::Box& line) {
                                        return vertical(line, parent) &&
                                               near(line.min.y, parent.max.y - width / 2);
                                    }))
                << "no line leaves the parent's top edge at " << parent.max.y;
            if (std::abs(in->centre().x - parent.centre().x) > width)
                turns[element.parent_Name_ID].push_back(in->min.y);
            // Within one gap from parent to child below the run's foot, a node would look like its source.
            const float gap = child.min.y - parent.max.y;
            for (const TechTreeNode* other : nodes) {
                if (other == node || other == byItem.at(element.parent_Name_ID)) continue;
                const testing::Box box = ScreenBox(other->sceneObject());
                EXPECT_FALSE(box.min.x <= in->centre().x && in->centre().x <= box.max.x &&
                             box.max.y <= in->min.y + width && box.max.y >= in->min.y - gap)
                    << "the line into it reads as coming from " << other->Data()->Name_ID();
            }
        }
        for (const auto& [parent, heights] : turns)
            EXPECT_LE(*std::max_element(heights.begin(), heights.end()) -
                          *std::min_element(heights.begin(), heights.end()),
                      1.0f)
                << "the elbows out of " << parent << " turn at one height";
    }
};

// A drag on the background pans the tree by the drag, zoomed out or in, and a release carries it on; no
// drag takes it wholly off the panel.
TEST_P(HubResearchScreenTest, ADragPansTheTreeAtAnyZoomButNeverTakesItOffThePanel) {
    const HubScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(screen));
    TechTreeView& view = *hub->tree_Research;
    Button& background = *view.tabBackground;
    const testing::Box panel = ScreenBox(view.sceneObject());
    const auto drag = [&](engine::Vector2 pixels, bool release) {
        const TouchPosition at{panel.centre()};
        background.onDown.Invoke(InputStartData{InputType::Touch, at});
        background.onHold.Invoke(InputStayData{InputType::Touch, at, TouchDelta{pixels}});
        if (release) background.onUp.Invoke(InputEndData{InputType::Touch, at, false});
    };
    for (const float scale : {0.35f, 0.9f}) {
        SCOPED_TRACE(scale);
        // Zoomed about the panel's middle, so the tree stays centred in it.
        const float now = view.treeHolder->transform()->localScale().x;
        view.OnZoom(ZoomData{now / scale, TouchPosition{panel.centre()}});
        ASSERT_FLOAT_EQ(view.treeHolder->transform()->localScale().x, scale);
        driver.Step();

        const testing::Box before = TreeBox();
        const engine::Vector2 step{6.0f, -4.0f};
        drag(step, false);
        const testing::Box moved = TreeBox();
        EXPECT_NEAR(moved.min.x - before.min.x, step.x, 0.05f);
        EXPECT_NEAR(moved.min.y - before.min.y, step.y, 0.05f);
        for (int frame = 0; frame < 5; ++frame) driver.Step();
        EXPECT_NEAR(TreeBox().min.x, moved.min.x, 0.05f) << "still held: no momentum yet";
        background.onUp.Invoke(InputEndData{InputType::Touch, TouchPosition{panel.centre()}, false});
        // The drag's last step carries the tree a little further once let go.
        drag(-step, true);
        const testing::Box back = TreeBox();
        for (int frame = 0; frame < 10; ++frame) driver.Step();
        EXPECT_LT(TreeBox().min.x, back.min.x - 0.05f) << "momentum";

        for (const engine::Vector2 far : {engine::Vector2{4000.0f, 0.0f}, engine::Vector2{-8000.0f, 3000.0f},
                                          engine::Vector2{0.0f, -8000.0f}}) {
            drag(far, true);
            for (int frame = 0; frame < 10; ++frame) driver.Step();
            const testing::Box tree = TreeBox();
            EXPECT_TRUE(tree.Overlaps(panel)) << far.x << "," << far.y;
            SCOPED_TRACE(std::to_string(far.x) + "," + std::to_string(far.y));
            ExpectKeptOnThePanel(tree, panel);
        }
        // Back to the middle for the next zoom.
        view.FitTreeToPanel();
    }
}

// The whole tree opens inside its panel at the first scale that fits, below the zoom floor only where the
// panel is too low for it there, and fits again after the window changes from upright to wide or back.
TEST_P(HubResearchScreenTest, TheTreeOpensInsideItsPanelAndFitsAgainAfterAResize) {
    const HubScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(screen));
    {
        SCOPED_TRACE("opened");
        ExpectTheTreeReadableAndOnThePanel();
    }
    if (screen.width > screen.height)
        engine::Display::SetSize(540, 960);
    else
        engine::Display::SetSize(1280, 720);
    for (int frame = 0; frame < 10; ++frame) driver.Step();
    {
        SCOPED_TRACE("resized");
        ExpectTheTreeReadableAndOnThePanel();
    }
    // Resized back while a node is shown selected: the tree fits once the node is back in it.
    TechTreeView& view = *hub->tree_Research;
    const auto settle = [&] {
        for (int frame = 0; frame < 600 && view.animating; ++frame) driver.Step();
        ASSERT_FALSE(view.animating);
    };
    view.ToggleSelect(view.treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>().back(), 0.0f);
    ASSERT_NO_FATAL_FAILURE(settle());
    ASSERT_TRUE(view.selectedNode);
    engine::Display::SetSize(screen.width, screen.height);
    for (int frame = 0; frame < 10; ++frame) driver.Step();
    view.ToggleSelect(nullptr, 0.0f);
    ASSERT_NO_FATAL_FAILURE(settle());
    {
        SCOPED_TRACE("resized while selected");
        ExpectTheTreeReadableAndOnThePanel();
    }
}

// Closing a node's card brings back the view the node was chosen from, zoomed out to the deselection's
// largest scale where it was larger, and never leaves the tree cut off the panel's edges.
TEST_P(HubResearchScreenTest, ClosingACardReturnsToTheViewItWasChosenFrom) {
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(GetParam()));
    TechTreeView& view = *hub->tree_Research;
    engine::Transform& holder = *view.treeHolder->transform();
    const testing::Box panel = ScreenBox(view.sceneObject());
    for (const std::string item : {"Separator_0_1", "Liquids 1"}) {
        for (const float zoom : {1.0f, 0.5f}) {
            SCOPED_TRACE(item + " zoom " + std::to_string(zoom));
            view.FitTreeToPanel();
            view.OnZoom(ZoomData{zoom, TouchPosition{panel.centre()}});
            TechTreeNode* node = NodeOf(item);
            ASSERT_NE(node, nullptr);
            const float scale = holder.localScale().x;
            const engine::Vector3 before = holder.localPosition();
            view.ToggleSelect(node, 0.0f);
            ASSERT_NO_FATAL_FAILURE(Settle());
            ASSERT_EQ(view.selectedNode.Get(), node);
            // A pinch or wheel while the card is open leaves the tree behind it alone.
            const engine::Vector3 behind = holder.localScale();
            view.OnZoom(ZoomData{0.5f, TouchPosition{panel.centre()}});
            EXPECT_EQ(holder.localScale().x, behind.x) << "zoomed behind the open card";
            view.ToggleSelect(nullptr, 0.0f);
            ASSERT_NO_FATAL_FAILURE(Settle());
            ASSERT_FALSE(view.selectedNode);
            // As large as it was up to the deselection's cap, which yields to the scale the tree is read at.
            const float cap = std::max(TechTreeView::kDeselectMaxScale, view.ReadableScale());
            EXPECT_FLOAT_EQ(holder.localScale().x, std::min(scale, cap));
            if (scale <= cap) {
                EXPECT_NEAR(holder.localPosition().x, before.x, 0.5f);
                EXPECT_NEAR(holder.localPosition().y, before.y, 0.5f);
            }
            ExpectKeptOnThePanel(TreeBox(), panel);
        }
    }
}

// The wheel over the tree zooms it about the mouse like a pinch: up zooms in, down out, within the limits.
TEST_P(HubResearchScreenTest, TheWheelOverTheTreeZoomsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(GetParam()));
    TechTreeView& view = *hub->tree_Research;
    const engine::Transform& holder = *view.treeHolder->transform();
    const testing::Box panel = ScreenBox(view.sceneObject());
    const auto wheel = [&](float notches) {
        engine::Input::QueueMousePosition(panel.centre());
        engine::Input::QueueScroll({0.0f, notches});
        driver.Step();
        driver.Step();
    };
    const float opened = holder.localScale().x;
    wheel(1.0f);
    EXPECT_NEAR(holder.localScale().x, std::min(opened / 0.9f, TechTreeView::kMaxScale), 1e-4f)
        << "up zooms in";
    wheel(-1.0f);
    wheel(-1.0f);
    EXPECT_NEAR(holder.localScale().x,
                std::max(std::min(opened / 0.9f, TechTreeView::kMaxScale) / 1.21f, view.ZoomFloor()), 1e-4f)
        << "down zooms out";
}

// An upgrade's card is framed apart from the panel and headed by its title in type larger than its
// description; once bought, its face in the tree shows it owned, apart from one not yet bought.
TEST_P(HubResearchScreenTest, AnUpgradeCardIsFramedAndHeadedAndItsNodeShowsWhenItIsOwned) {
    HubWorld world;
    world.record.funds = 100;
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(GetParam(), world));
    TechTreeView& view = *hub->tree_Research;
    auto* upgrade = dynamic_cast<TechTreeUpgradeNode*>(NodeOf("Liquids 1"));
    ASSERT_NE(upgrade, nullptr);
    const auto faceColour = [](const TechTreeNode& node) {
        return node.element->sceneObject()->GetComponent<engine::Image>()->color();
    };
    const engine::Color unowned = faceColour(*upgrade);

    view.ToggleSelect(upgrade, 0.0f);
    ASSERT_NO_FATAL_FAILURE(Settle());
    for (int frame = 0; frame < 60; ++frame) driver.Step();  // the card grows in
    const testing::Box card = ScreenBox(upgrade->selectedHolder.Get());
    const auto luminance = [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    const engine::Image* frame = upgrade->selectedHolder->GetComponent<engine::Image>();
    const engine::Image* panelBack = nullptr;
    for (engine::Transform* up = view.transform(); up && !panelBack; up = up->parent())
        panelBack = up->sceneObject()->GetComponent<engine::Image>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(panelBack, nullptr);
    EXPECT_GE(std::abs(luminance(frame->color()) - luminance(panelBack->color())), 0.1f)
        << "a frame that shows";

    ASSERT_TRUE(upgrade->selectedTitle) << "a heading on the card";
    const engine::TextLabel* heading =
        upgrade->selectedTitle->sceneObject()->GetComponent<engine::TextLabel>();
    const engine::TextLabel* description =
        upgrade->description->sceneObject()->GetComponent<engine::TextLabel>();
    EXPECT_EQ(heading->text(), "Liquid Engines I");
    EXPECT_GE(DrawnFontPixels(*heading), 1.2f * DrawnFontPixels(*description));
    const testing::Box head = ScreenBox(heading->sceneObject());
    EXPECT_TRUE(card.Contains(head));
    for (const engine::SceneObject* other :
         {upgrade->description->sceneObject(), upgrade->costTextSelected->sceneObject(),
          upgrade->buyButton->sceneObject()})
        EXPECT_FALSE(head.Overlaps(ScreenBox(other))) << other->name();
    EXPECT_FALSE(upgrade->title->sceneObject()->activeInHierarchy())
        << "no second, smaller title on the card";

    upgrade->OnBuyClicked();
    for (int frame = 0; frame < 30; ++frame) driver.Step();
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_FALSE(view.selectedNode);
    const engine::Color owned = faceColour(*upgrade);
    EXPECT_GE(std::max({std::abs(owned.r - unowned.r), std::abs(owned.g - unowned.g),
                        std::abs(owned.b - unowned.b)}),
              0.2f)
        << "owned and not yet bought look apart";
    EXPECT_TRUE(upgrade->title->sceneObject()->activeInHierarchy());
}

// A part shown selected keeps its price and Buy button clear of its statistics, all of it on the panel.
TEST_P(HubResearchScreenTest, ASelectedPartShowsItsPriceAndBuyButtonClearOfItsStatistics) {
    ASSERT_NO_FATAL_FAILURE(OpenResearchAt(GetParam()));
    TechTreeView& view = *hub->tree_Research;
    TechTreePartsNode* separator = nullptr;
    for (TechTreeNode* node : view.treeHolder->sceneObject()->GetComponentsInChildren<TechTreeNode>())
        if (node->Data()->Name_ID() == "Separator_0_1") separator = dynamic_cast<TechTreePartsNode*>(node);
    ASSERT_NE(separator, nullptr);
    view.ToggleSelect(separator, 0.0f);
    for (int frame = 0; frame < 600 && view.animating; ++frame) driver.Step();
    for (int frame = 0; frame < 60; ++frame) driver.Step();  // the popups grow in
    ASSERT_EQ(view.selectedNode.Get(), separator);

    const testing::Box panel = ScreenBox(view.sceneObject());
    const testing::Box stats = ScreenBox(separator->statsMenu->menuHolder.Get());
    const testing::Box price = ScreenBox(separator->costTextSelected->sceneObject());
    const testing::Box buy = ScreenBox(separator->buyButton->sceneObject());
    for (const auto& [what, box] : {std::pair<const char*, testing::Box>{"statistics", stats},
                                    {"price", price},
                                    {"Buy", buy},
                                    {"card", ScreenBox(separator->selectedHolder.Get())}})
        EXPECT_TRUE(panel.Contains(box)) << what << " y " << box.min.y << ".." << box.max.y << " in panel y "
                                         << panel.min.y << ".." << panel.max.y;
    EXPECT_FALSE(stats.Overlaps(price)) << "stats y " << stats.min.y << ".." << stats.max.y << ", price y "
                                        << price.min.y << ".." << price.max.y;
    EXPECT_FALSE(stats.Overlaps(buy))
        << "stats y " << stats.min.y << ".." << stats.max.y << ", Buy y " << buy.min.y << ".." << buy.max.y;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HubResearchScreenTest,
    ::testing::Values(HubScreen{"PhoneUpright", 540, 960}, HubScreen{"NarrowWindow", 405, 720},
                      HubScreen{"Wide", 1280, 720}, HubScreen{"TallPhone", 1080, 2340},
                      HubScreen{"TallerPhone", 1080, 2520}, HubScreen{"SquareWindow", 1024, 960},
                      HubScreen{"LowWindow", 1280, 480}, HubScreen{"SmallWide", 960, 540},
                      HubScreen{"PhoneOnItsSide", 2340, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubSceneTest, TheHubSavesOnTheTenSecondTickAndWhenItLeavesKeepingTheRockets) {
    HubWorld world;
    world.record.funds = 40;
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    const std::string rockets = Persistent(WorldSave::kRocketsFile);
    ASSERT_NE(rockets.find("Kept"), std::string::npos);
    EXPECT_EQ(Persistent(WorldSave::kVersionFile), "\"test\"");

    // A purchase made in the hub is part of the next save.
    CareerManager::main->RewardFunds(2);
    const float start = engine::Time::unscaledTime();
    float savedAt = -1;
    while (engine::Time::unscaledTime() - start < 10.5f && savedAt < 0) {
        driver.Step();
        if (Persistent(WorldSave::kVersionFile) == "\"" + std::string(kAppVersion) + "\"")
            savedAt = engine::Time::unscaledTime();
    }
    ASSERT_GE(savedAt, 0) << "no save within 10 s";
    // Written in the frame whose unscaled time passed a multiple of 10 s.
    EXPECT_GT(std::floor(savedAt / 10), std::floor((savedAt - kFrameSeconds) / 10));
    EXPECT_EQ(Persistent(WorldSave::kRocketsFile), rockets);
    EXPECT_NE(Persistent(WorldSave::kCareerFile).find("42"), std::string::npos);

    // Leaving for home saves first.
    CareerManager::main->RewardFunds(1);
    SceneLoader::ExitToMainMenu();
    EXPECT_NE(Persistent(WorldSave::kCareerFile).find("43"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(WaitFor("Home"));
    EXPECT_FALSE(HubSceneManager::main);
    EXPECT_EQ(Persistent(WorldSave::kRocketsFile), rockets);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HubSceneTest, LoadWarningsAreShownAndTheHubGoesOnWithWhatLoaded) {
    HubWorld world;
    world.record.funds = 7;
    ASSERT_NO_FATAL_FAILURE(PrepareWorld(1, [&](WorldEntryManager& w) {
        WorldSave save = WorldSave::CreateNew("test");
        *save.career = world.record;
        WorldSave::Save(w.paths->worldPersistentPath, true, save, true);
        w.paths->worldPersistentPath.GetFile(WorldSave::kStateFile).WriteText("{ not a state");
    }));
    ASSERT_NO_FATAL_FAILURE(GoToHub());
    for (int i = 0; i < 5; ++i) driver.Step();
    MessageMenu* read = Menu::read.Get();
    ASSERT_TRUE(read && read->text);
    EXPECT_TRUE(read->holder->activeInHierarchy());
    EXPECT_NE(read->text->text().find("did not read whole"), std::string::npos) << read->text->text();
    EXPECT_EQ(CareerManager::main->state->funds, 7) << "the career of the same save";
}

struct SessionCase {
    const char* name;
    int appStarts;
    bool marked;
    bool shown;
};

class HubFirstSessionTest : public HubSceneTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(HubFirstSessionTest, TheFirstSessionOpensThreeMessagesReadLastToFirst) {
    {
        const SessionCase c = GetParam();
        ASSERT_NO_FATAL_FAILURE(PrepareWorld(c.appStarts, {}));
        if (c.marked) FileLocations::SetMarker(HubSceneManager::kHardGameKey);
        ASSERT_NO_FATAL_FAILURE(GoToHub());
        driver.Step();
        std::vector<std::string> read;
        for (int i = 0; i < 4 && !MenuTexts().empty(); ++i) {
            const std::vector<std::string> texts = MenuTexts();
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[1], "Continue");
            read.push_back(texts[0]);
            ASSERT_NO_FATAL_FAILURE(Press("Continue"));
            driver.Step();
        }
        const std::vector<std::string> expected =
            c.shown ? std::vector<std::string>{"This is a challenging game that\nrequires patience and "
                                               "perseverance\n\n",
                                               "Rocket science is hard\n\n\n",
                                               "Don't give up, keep trying and you will succeed!\n\n\n"}
                    : std::vector<std::string>{};
        EXPECT_EQ(read, expected);
        EXPECT_EQ(FileLocations::HasMarker(HubSceneManager::kHardGameKey), c.shown || c.marked);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, HubFirstSessionTest,
                         ::testing::Values(SessionCase{"FirstSession", 0, false, true},
                                           SessionCase{"SecondSession", 1, false, false},
                                           SessionCase{"MarkerAlreadySet", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class HubMenuTest : public HubSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HubMenuTest, ThePauseMenuOffersCheatsSettingsResumeAndExit) {
    {
        const bool player = GetParam();
        HubWorld world;
        world.player = player;
        ASSERT_NO_FATAL_FAILURE(OpenHub(world));
        EXPECT_EQ(hub->resumeGameButton->isEnabled, player);
        hub->OpenMenu();
        driver.Step();
        EXPECT_EQ(MenuTexts(),
                  (std::vector<std::string>{"Cheats", "Settings", "Resume Game", "Exit To Main Menu"}));
        EXPECT_EQ(MenuButton("Resume Game")->isEnabled, player);
        ASSERT_NO_FATAL_FAILURE(Press("Exit To Main Menu"));
        ASSERT_NO_FATAL_FAILURE(WaitFor("Home"));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutFlight, HubMenuTest, ::testing::Bool());

TEST_F(HubSceneTest, EnteringTheBuildWaitsForAFirstPurchaseWhileOneIsAffordable) {
    HubWorld world;
    world.record.funds = 1e6;
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    hub->EnterBuild();
    EXPECT_EQ(Toast(), HubSceneManager::kUnlockAvailable);
    ASSERT_FALSE(Base::sceneLoader->isLoading);
    hub->OpenResearch();
    driver.Step();
    hub->CloseResearch();
    driver.Step();
    EXPECT_TRUE(hub->researchTab->IsCurrent()) << "research stays open";
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    driver.Step();
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    driver.Step();
    EXPECT_TRUE(hub->researchTab->IsCurrent()) << "Escape is refused as well";
}

TEST_F(HubSceneTest, ASaveAfterTheWorldIsLeftKeepsNothingForTheNextWorld) {
    HubWorld world;
    ASSERT_NO_FATAL_FAILURE(OpenHub(world));
    hub->ExitToMainMenu();  // the world is left at once; the hub lives until the home scene has loaded
    hub->SaveWorld();       // the ten-second save in that same frame
    bool kept = false;
    SavingCache::main->UpdateWorldPersistent([&kept](WorldSave&) { kept = true; });
    EXPECT_FALSE(kept) << "the next world would load this one's save";
    ASSERT_NO_FATAL_FAILURE(WaitFor("Home"));
}

}  // namespace
}  // namespace Tavo
