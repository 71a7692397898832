/*
 * Tests picking, describing and collecting loose rocks on the Moon in a small hand-built scene.
 * The fixture builds the menu, rock list and astronaut roster, sets the view and runs one frame
 * before a test body starts. Rocks enter the shared list either by hand, at chosen points, or from
 * a real terrain around the view. A test then selects at a scene point, collects, and steps the
 * driver when it needs the button state or an object's destruction to catch up.
 */
#include "src/world_base/SurfaceRock.h"

#include "src/world/WorldLocation.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/terrain/DynamicTerrain.h"
#include "tests/world/WorldSceneFixture.h"
#include "tests/world/terrain/TestRocks.h"

#include "src/app/GameIcons.h"
#include "src/career/AstronautManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/translations/TranslationState.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/IconButton.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace Tavo {
namespace {

using World::SelectionMenu;

class RecordingStats : public StatsRecorder {
public:
    // One entry per reported rock, in call order, so a test can check both the number of reports
    // and their angles.
    std::vector<double> collected;
    void OnCollectRock(double degrees) override { collected.push_back(degrees); }
};

// The test world's flight side with a selection menu, the rock selector and the astronaut roster; the view
// 2 m above the Moon's ground at angle 0.
class SurfaceRockTest : public testing::WorldScene {
protected:
    void SetUp() override {
        engine::RenderFields::Register();
        BuildScene();
        auto* root = engine::SceneObject::Create("Selection Menu");
        menu = root->AddComponent<SelectionMenu>();
        auto* button = engine::SceneObject::Create("End Mission", root->transform());
        engine::RectTransform::GetOrAdd(*button);
        // The menu's button is wired by hand, and tests read its enabled state through this same
        // path, so both the icon button and its inner button must exist.
        menu->endMissionButton = button->AddComponent<IconButton>();
        menu->endMissionButton->button = button->AddComponent<Button>();
        rocks = engine::SceneObject::Create("Surface Rocks")->AddComponent<SurfaceRock>();
        astronauts = engine::SceneObject::Create("Astronauts")->AddComponent<AstronautManager>();
        rockTemplate = engine::SceneObject::Create("Rock");
        // The template stays inactive because it is just the pattern handed to the terrain, not a
        // rock lying in the scene.
        rockTemplate->SetActive(false);
        engine::SceneObject::Create("Sprite", rockTemplate->transform())
            ->AddComponent<engine::SpriteRenderer>();
        // The view is placed before the first frame, and later conversions between scene and
        // planet positions use the view set here.
        ViewOnMoon(0.0);
        driver.Step();
    }

    Planet& Moon() { return system()["Moon"]; }

    void ViewOnMoon(double angle) {
        // Positions count from the planet's centre, so angle 0 gives (radius + 2, 0): there +x
        // points up from the ground and y runs along it.
        view->SetViewLocation(
            Location(0.0, &Moon(), Double2::CosSin(angle, Moon().Radius() + 2.0), Double2()));
    }

    // The Moon's rocks around the view, its object placed in the scene like an environment's terrain.
    DynamicTerrain* MakeTerrain() {
        const Double2 v = view->ViewLocation().position;
        DynamicTerrain* terrain =
            DynamicTerrain::Create(Moon(), Double3(v.x, v.y, 20.0), nullptr, 1.0f, 1.0f, "Default", nullptr,
                                   true, nullptr, testing::TestRocks(), rockTemplate);
        // The planet's centre, which is the zero global position, expressed in scene coordinates.
        // The terrain object has to sit there for its rocks to appear at their true places.
        const engine::Vector2 at = WorldView::ToLocalPosition(Double2());
        terrain->transform()->SetPosition({at.x, at.y, 0.0f});
        return terrain;
    }

    // Sets the transform and the world location to the same point, so the two agree at the start.
    // It does not make the astronaut the player: the test must set that on the controller. A
    // second call would leave `stats` pointing at the newer recorder.
    World::Astronaut_EVA* AddAstronaut(engine::Vector2 at) {
        auto* o = engine::SceneObject::Create("Astronaut");
        o->transform()->SetPosition({at.x, at.y, 0.0f});
        auto* location = o->AddComponent<WorldLocation>();
        location->SetValue(Location(&Moon(), WorldView::ToGlobalPosition(at), Double2()));
        auto* astronaut = o->AddComponent<World::Astronaut_EVA>();
        astronaut->location = location;
        stats = o->AddComponent<RecordingStats>();
        astronaut->stats = stats;
        return astronaut;
    }

    // A rock object of its own at a scene point, listed as placed at `angle`.
    engine::Transform* AddRock(engine::Vector2 at, float scale, double angle = 0.0) {
        auto* o = engine::SceneObject::Create("Rock");
        o->transform()->SetPosition({at.x, at.y, 0.0f});
        o->transform()->SetLocalScale({scale, scale, 1.0f});
        // The list is keyed by the rock's own transform. The angle is stored as given and not
        // checked against the scene point, so a test may let the two differ.
        rocks->rockInstances.Set(o->transform(), {o->transform(), angle, &Moon()});
        return o->transform();
    }

    static engine::Vector2 Scene(const engine::Transform& t) { return {t.position().x, t.position().y}; }

    // The listed rocks with their scatter angles, in order.
    std::vector<std::pair<engine::Transform*, double>> Listed() const {
        // Holds plain pointers, which must not be followed once the rocks are destroyed; the
        // angles are copies and stay usable.
        std::vector<std::pair<engine::Transform*, double>> out;
        for (const auto& [key, placed] : rocks->rockInstances)
            out.emplace_back(placed.rock.Get(), placed.angle);
        return out;
    }

    // These pointers do not own anything: the components live on scene objects.
    SelectionMenu* menu = nullptr;
    SurfaceRock* rocks = nullptr;
    AstronautManager* astronauts = nullptr;
    engine::SceneObject* rockTemplate = nullptr;
    // Null until AddAstronaut is called.
    RecordingStats* stats = nullptr;
};

TEST_F(SurfaceRockTest, TheNearestSmallRockWithinReachIsSelected) {
    const engine::Vector2 p(10.0f, 5.0f);
    AddRock(p + engine::Vector2(0.1f, 0.0f), 0.36f);  // nearest, but 0.36 × 0.36 is too big to pick
    // Nearer than the expected rock (0.15 against 0.3) and small enough to pick, but destroyed
    // before the search, so a list entry for a dead rock must not win or break it.
    engine::Transform* gone = AddRock(p + engine::Vector2(0.0f, 0.15f), 0.2f);
    engine::Transform* small = AddRock(p + engine::Vector2(0.0f, -0.3f), 0.35f);
    engine::Transform* far = AddRock(p + engine::Vector2(-1.5f, 0.0f), 0.2f);
    engine::DestroyImmediate(gone->sceneObject());

    EXPECT_TRUE(rocks->TrySelect(p));
    EXPECT_EQ(rocks->selectedRock.Get(), small);
    EXPECT_EQ(menu->selected_World.Value().Get(), rocks);

    struct Case {
        engine::Vector2 point;
        engine::Transform* selected;
    };
    // The last two points bracket the reach, a squared distance of about 0.7, straight below the
    // far rock: 0.837 × 0.837 = 0.7006 misses and 0.836 × 0.836 = 0.6989 hits.
    const Case cases[] = {
        {p + engine::Vector2(0.1f, 0.6f), nullptr},      // only the big rock within reach
        {p + engine::Vector2(-1.5f, -0.837f), nullptr},  // 0.7006 away, squared
        {p + engine::Vector2(-1.5f, -0.836f), far},      // 0.6989
    };
    for (const Case& c : cases) {
        // Both selections are cleared before each case, otherwise a result left from the previous
        // one could pass for a new hit or spoil an expected miss.
        rocks->selectedRock = nullptr;
        menu->selected_World.SetValue(nullptr);
        EXPECT_EQ(rocks->TrySelect(c.point), c.selected != nullptr) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(rocks->selectedRock.Get(), c.selected);
        EXPECT_EQ(menu->selected_World.Value().Get(), c.selected ? rocks : nullptr);
    }
}

TEST_F(SurfaceRockTest, TheSelectionAnswersForTheRockOnTheViewPlanet) {
    auto* icons = engine::SceneObject::Create("Icons")->AddComponent<GameIcons>();
    // A real sprite makes the icon comparison below meaningful; with none set, two nulls could
    // match.
    icons->buttonIcons.collectRock = engine::Sprite::Create(engine::Texture::Create(1, 1));
    const Double2 global = Double2::CosSin(0.0, Moon().Radius());
    engine::Transform* rock = AddRock(WorldView::ToLocalPosition(global), 0.3f);
    // The queries below describe the selected rock, so the selection has to succeed first.
    ASSERT_TRUE(rocks->TrySelect(Scene(*rock)));

    const Location location = rocks->Location();
    EXPECT_EQ(location.planet.Get(), &Moon());
    // The position has been through single-precision scene coordinates and back, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(location.position.x, global.x, 1e-3);
    EXPECT_NEAR(location.position.y, global.y, 1e-3);
    EXPECT_EQ(location.velocity, Double2());
    EXPECT_EQ(rocks->Select_DisplayName(), "Moon Rock");
    EXPECT_EQ(rocks->Select_EndMissionText(), TranslationState::current().Collect_Rock().ToText());
    EXPECT_EQ(rocks->Select_EndMissionIcon(), icons->buttonIcons.collectRock);
    // Above the rock, outwards from the Moon's centre (+x here), by a fifth of its height.
    const engine::Vector3 menuAt = rocks->Select_MenuPosition();
    EXPECT_FLOAT_EQ(menuAt.x, rock->position().x + 0.3f * 0.2f);
    EXPECT_FLOAT_EQ(menuAt.y, rock->position().y);
}

TEST_F(SurfaceRockTest, OnlyAnAstronautOnEvaCloseByCanCollect) {
    // A Ref, unlike a plain pointer, can be tested after a frame to see whether the rock still
    // exists.
    engine::Ref<engine::Transform> rock = AddRock({0.0f, 0.0f}, 0.3f, 1.0);
    ASSERT_TRUE(rocks->TrySelect({0.0f, 0.0f}));
    // The rocket stands 1 m from the rock, well inside the reach an astronaut gets below, so
    // distance cannot be why it is refused.
    const AddedPlayer rocket = AddPlayer("Rocket", Moon(), WorldView::ToGlobalPosition({1.0f, 0.0f}));
    controller->player.SetValue(rocket.player);
    driver.Step();
    EXPECT_FALSE(rocks->CanCollect());
    EXPECT_FALSE(menu->endMissionButton->button->isEnabled);

    // Called directly although the button is disabled: the method itself must refuse. The step
    // after it gives any pending destruction time to show.
    rocks->CollectRock();
    driver.Step();
    EXPECT_TRUE(rock) << "a rocket collects nothing";
    EXPECT_EQ(rocks->rockInstances.size(), 1u);
    EXPECT_EQ(rocks->selectedRock.Get(), rock.Get());
    EXPECT_TRUE(astronauts->state.collectedRocks.empty());

    // With the rock at the origin, 5.9 and 6.1 lie on either side of a 6 m reach.
    World::Astronaut_EVA* astronaut = AddAstronaut({5.9f, 0.0f});
    controller->player.SetValue(astronaut);
    driver.Step();
    EXPECT_TRUE(rocks->CanCollect());
    EXPECT_TRUE(menu->endMissionButton->button->isEnabled);
    astronaut->transform()->SetPosition({6.1f, 0.0f, 0.0f});
    driver.Step();
    EXPECT_FALSE(rocks->CanCollect());
    EXPECT_FALSE(menu->endMissionButton->button->isEnabled);
}

// The astronaut takes a rock of the Moon's terrain; the terrain made again around the same view leaves that
// rock out and places every other one as before. The rock is nudged first by the centimetre its scene
// position may be off: its id still comes from where the terrain put it.
TEST_F(SurfaceRockTest, ACollectedRockIsRecordedGoneAndAbsentWhenItsChunkReturns) {
    DynamicTerrain* terrain = MakeTerrain();
    const auto before = Listed();
    ASSERT_GT(before.size(), 3u);
    // A rock small enough to pick.
    std::size_t index = 0;
    // Walks past rocks whose width times height exceeds the limit, since TrySelect would refuse
    // them.
    while (index < before.size() &&
           before[index].first->lossyScale().x * before[index].first->lossyScale().y >
               SurfaceRock::kMaxSelectableArea)
        ++index;
    ASSERT_LT(index, before.size());
    const auto [rock, angle] = before[index];
    const Double2 placed = WorldView::ToGlobalPosition(Scene(*rock));
    const double circumference = 2.0 * std::numbers::pi * Moon().Radius();
    // Near angle 0 the y axis runs along the ground, so this shift changes the angle worked out
    // from the rock's position while the listed angle stays put.
    rock->SetPosition(rock->position() + engine::Vector3(0.0f, 0.015f, 0.0f));
    const Double2 nudged = WorldView::ToGlobalPosition(Scene(*rock));
    // Proves the nudge is large enough to change the id; without that, the id check further down
    // could not tell which angle was used.
    ASSERT_NE(SurfaceRock::GetRockID(nudged.AngleRadians(), Moon()), SurfaceRock::GetRockID(angle, Moon()));
    // The remainder wraps the difference into ±π, so angles of 0.001 and 2π − 0.001 count as 0.002
    // apart. The tolerance is 1 cm of ground turned into radians.
    EXPECT_NEAR(std::remainder(angle - placed.AngleRadians(), 2.0 * std::numbers::pi), 0.0,
                0.01 / circumference * 2.0 * std::numbers::pi);

    World::Astronaut_EVA* astronaut = AddAstronaut(Scene(*rock));
    controller->player.SetValue(astronaut);
    ASSERT_TRUE(rocks->TrySelect(Scene(*rock)));
    engine::Ref<engine::Transform> taken = rock;
    rocks->CollectRock();
    ASSERT_EQ(stats->collected.size(), 1u);
    // The statistics get the angle of the rock's current, nudged position in degrees, whereas the
    // recorded id below comes from the listed angle.
    EXPECT_NEAR(stats->collected[0], nudged.AngleDegrees(), 1e-4);
    // The entry leaves the list at once, before the object is gone; the destruction is checked
    // after the next step.
    EXPECT_EQ(rocks->rockInstances.Find(taken.Get()), nullptr);
    EXPECT_EQ(rocks->rockInstances.size(), before.size() - 1);
    EXPECT_EQ(rocks->selectedRock.Get(), nullptr);
    EXPECT_EQ(menu->selected_World.Value().Get(), nullptr);
    const std::set<std::int64_t>& ids = astronauts->state.collectedRocks.at("Moon");
    EXPECT_EQ(ids, std::set<std::int64_t>{SurfaceRock::GetRockID(angle, Moon())});
    driver.Step();
    EXPECT_FALSE(taken) << "destroyed";

    // Removing the terrain must also empty the list, or old entries would mix with those of the
    // terrain made next. From here on the pointers in `before` are dead.
    engine::DestroyImmediate(terrain->sceneObject());
    EXPECT_TRUE(rocks->rockInstances.empty());
    MakeTerrain();
    const auto after = Listed();
    ASSERT_EQ(after.size(), before.size() - 1);
    // `i` walks the old list and `j` the new one, and `j` waits at the collected rock: with index
    // 2, before[3] is compared with after[2]. Exact equality holds the scatter to repeating itself
    // for the same view.
    for (std::size_t i = 0, j = 0; i < before.size(); ++i) {
        if (i == index) continue;
        EXPECT_EQ(after[j].second, before[i].second) << i;
        ++j;
    }
}

}  // namespace
}  // namespace Tavo
