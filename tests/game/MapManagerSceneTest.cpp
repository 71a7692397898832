// The map mode in the running flight scene over the built-in system: the toggle key opens the map on a
// complete first frame, a click selects a planet, far out the planets' dots, orbits and names show as
// their fades leave them, and closing the map stops its frames.
#include "tests/game/FlightManagerScene.h"
#include "tests/game/ScreenBox.h"

#include "src/app/AppVersion.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/app/services/WorldTime.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/MapPlayer.h"
#include "src/world/Orbit.h"
#include "src/world/Trajectory.h"
#include "src/world/WorldCameras.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapIcon.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/scene/SelectionMenu.h"
#include "engine/ui/Image.h"
#include "src/ui/widgets/IconButton.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world/scene/hud/FlightMenuLayout.h"
#include "src/world/scene/hud/VelocityArrowDrawer.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/text/TextRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

constexpr double kOrbitHeight = 100000.0;  // m

class MapManagerSceneTest : public testing::FlightManagerScene {
protected:
    // The player's rocket 100 km over Earth, followed by the closed map at 10^6 m.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        engine::Display::SetSize(540, 960);
        WorldSave save = WorldSave::CreateNew(std::string(kAppVersion));
        save.rockets->push_back(InOrbit("Orbiter", kOrbitHeight, 30.0));
        save.state.playerAddress = "Rocket:0";
        save.state.mapAddress = "Rocket:0";
        save.state.mapPosition = Double3(0, 0, 1.0e6);
        save.state.mapView = false;
        StorePersistent(save);
        ASSERT_NO_FATAL_FAILURE(LoadFlightScene(false));
        ASSERT_TRUE(Map::manager && Map::view && Map::elementDrawer && Map::solidLine);
        ASSERT_EQ(GameManager::main->rockets.size(), 1u);
        rocket = GameManager::main->rockets[0].Get();
    }

    static Planet& Body(const std::string& name) { return **Base::planetLoader->planets.Find(name); }

    void Key(KeyCode key, bool down) {
        engine::Input::QueueKey(key, down);
        driver.Step();
    }

    // This frame's labels, in draw order.
    static std::vector<engine::TextRenderer*> Labels() {
        std::vector<engine::TextRenderer*> drawn;
        const World::ElementDrawer& labels = *Map::elementDrawer;
        for (int i = 0; i < labels.listIndex; ++i)
            if (engine::TextRenderer* label =
                    labels.textElements.at(static_cast<std::size_t>(i)).renderer.Get())
                drawn.push_back(label);
        return drawn;
    }
    // The drawn labels at the planet's holder whose text holds `text`.
    static int LabelsAt(const Planet& planet, const std::string& text) {
        const Vector3 at = planet.mapHolder->position();
        int n = 0;
        for (const engine::TextRenderer* label : Labels()) {
            const Vector3 p = label->transform()->position();
            if (label->text().find(text) != std::string::npos && p.x == at.x && p.y == at.y) ++n;
        }
        return n;
    }
    static bool HasLabel(const std::string& text) {
        for (const engine::TextRenderer* label : Labels())
            if (label->text().find(text) != std::string::npos) return true;
        return false;
    }
    // The shown orbit lines under the planet's holder; with a radius, only those whose points all lie
    // that far from the planet (metres, within 0.1 %).
    static int LinesAround(const Planet& planet, double radius = 0.0) {
        int n = 0;
        for (const MapLine* pool : {Map::solidLine.Get(), Map::dashedLine.Get()}) {
            if (!pool || !pool->pool) continue;
            for (const engine::Ref<engine::LineRenderer>& line : pool->pool->Items()) {
                if (!line || !line->sceneObject()->activeSelf() ||
                    line->transform()->parent() != planet.mapHolder.Get())
                    continue;
                bool onRadius = line->positionCount() > 0;
                for (int i = 0; radius > 0.0 && i < line->positionCount(); ++i) {
                    const Vector3 p = line->GetPosition(i);
                    const double r = Double2(p.x, p.y).magnitude() * 1000.0;
                    onRadius = onRadius && std::abs(r - radius) < radius * 1e-3;
                }
                n += onRadius ? 1 : 0;
            }
        }
        return n;
    }
    static Vector2 OnScreen(Vector3 map) {
        const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
        const Vector3 s = camera->camera->WorldToScreenPoint(map);
        return {s.x, s.y};
    }
    void ClickAt(Vector2 pixel) {
        engine::Input::QueueMousePosition(pixel);
        Key(KeyCode::MouseLeft, true);
        Key(KeyCode::MouseLeft, false);
    }

    Rocket* rocket = nullptr;
};

TEST_F(MapManagerSceneTest, TheMapOpensOnACompleteFrameSelectsByClickShowsTheSystemAndCloses) {
    MapManager& manager = *Map::manager;
    const World::WorldCameras& cameras = *World::WorldCameras::main;
    ASSERT_TRUE(manager.mapSystemHolder);
    EXPECT_FALSE(manager.mapMode.Value());
    EXPECT_FALSE(manager.mapSystemHolder->activeSelf());

    // "M" opens the map: the frame it opens on has the rocket's orbit, both apsis heights and Earth's dot.
    Key(KeyCode::M, true);
    ASSERT_TRUE(manager.mapMode.Value());
    EXPECT_TRUE(manager.mapSystemHolder->activeSelf());
    EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), cameras.map_Camera.Get());
    const Planet& earth = Body("Earth");
    EXPECT_EQ(LinesAround(earth, earth.Radius() + kOrbitHeight), 1) << "the rocket's orbit";
    const auto* orbit = dynamic_cast<const Orbit*>(rocket->mapPlayer->Trajectory()->paths.at(0).get());
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(HasLabel(Units::FormatDistance(orbit->periapsis - earth.Radius(), true)));
    EXPECT_TRUE(HasLabel(Units::FormatDistance(orbit->apoapsis - earth.Radius(), true)));
    EXPECT_EQ(LabelsAt(earth, "●"), 1);
    Key(KeyCode::M, false);

    // At 10^8 m a click on the Moon's dot selects it, and the menu shows its name.
    Map::view->distance.SetValue(1.0e8);
    driver.Step();
    const Planet& moon = Body("Moon");
    ClickAt(OnScreen(moon.mapHolder->position()));
    World::SelectionMenu& menu = *World::SelectionMenu::main;
    EXPECT_EQ(menu.selected_Map.Value().Get(), moon.mapPlanet.Get());
    ASSERT_TRUE(menu.selectedName);
    EXPECT_EQ(menu.selectedName->Text(), moon.DisplayName.ToText());
    ASSERT_NO_FATAL_FAILURE(ClickAt({5, 5}));
    EXPECT_EQ(menu.selected_Map.Value().Get(), nullptr) << "a click on nothing clears the selection";

    // At 3 x 10^10 m: the planets round the Sun have their dots, orbits and names; the moons' dots have
    // faded, and so have the names of the minor ones.
    Map::view->distance.SetValue(3.0e10);
    driver.Step();
    const double distance = Map::view->distance.Value();
    const Planet& sun = Body("Sun");
    EXPECT_EQ(LabelsAt(sun, "●"), 1);
    for (const char* name : {"Mercury", "Venus", "Earth", "Mars", "Jupiter"}) {
        const Planet& planet = Body(name);
        EXPECT_EQ(LabelsAt(planet, "●"), 1) << name;
        EXPECT_EQ(LabelsAt(planet, planet.DisplayName.ToText()), 1) << name;
    }
    EXPECT_GE(LinesAround(sun), 5) << "the orbits round the Sun";
    for (const char* name : {"Moon", "Io", "Europa", "Phobos"}) {
        const Planet& planet = Body(name);
        EXPECT_EQ(LabelsAt(planet, "●"), 0) << name;
        const float nameAlpha = MapDrawer::GetFadeIn(distance, 200 * planet.Radius(), 260 * planet.Radius());
        if (!planet.data.basics.significant)
            EXPECT_EQ(LabelsAt(planet, planet.DisplayName.ToText()), 0) << name;
        else
            EXPECT_EQ(LabelsAt(planet, planet.DisplayName.ToText()), nameAlpha > 0 ? 1 : 0) << name;
    }

    // "M" again closes the map, and no map frame follows.
    Key(KeyCode::M, true);
    Key(KeyCode::M, false);
    EXPECT_FALSE(manager.mapMode.Value());
    EXPECT_FALSE(manager.mapSystemHolder->activeSelf());
    EXPECT_NE(Cameras::ActiveCameraManager::Camera(), cameras.map_Camera.Get());
    Map::elementDrawer->ResetElements();
    for (int i = 0; i < 5; ++i) driver.Step();
    EXPECT_EQ(Map::elementDrawer->listIndex, 0);
}

// The menu of the player's rocket on the map, on a phone and on a narrow window: wholly on the screen
// though the rocket is in the middle, its shown buttons one under the other without gaps, each icon drawn.
TEST_F(MapManagerSceneTest, TheSelectedRocketsMenuStandsOnTheScreenWithItsButtonsTogether) {
    engine::SceneObject* hud = nullptr;
    for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
        if (!hud) hud = root->Find("Flight HUD/Safe Area");
    ASSERT_NE(hud, nullptr);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{405, 720}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        engine::Display::SetSize(width, height);
        if (!Map::manager->mapMode.Value()) {
            Key(KeyCode::M, true);
            Key(KeyCode::M, false);
        }
        ASSERT_TRUE(Map::manager->mapMode.Value());
        World::SelectionMenu& menu = *World::SelectionMenu::main;
        menu.selected_Map.SetValue(rocket->mapPlayer.Get());
        driver.Step();
        driver.Step();
        ASSERT_TRUE(menu.menuHolder && menu.menuHolder->sceneObject()->activeInHierarchy());
        const testing::Box box = testing::ScreenBox(menu.menuHolder->sceneObject());
        const testing::Box screen{{0, 0}, {float(width), float(height)}};
        EXPECT_TRUE(screen.Contains(box)) << box.min.x << ".." << box.max.x;
        // Sized with the HUD, whatever the screen: neither a wall over a small screen nor a speck on a
        // large one.
        EXPECT_FLOAT_EQ(menu.menuHolder->lossyScale().x, hud->transform()->lossyScale().x);
        // Off the screen's sides, beside the rocket's own mark rather than over it, and clear of the
        // throttle window.
        EXPECT_GE(box.min.x, 1.0f);
        EXPECT_LE(box.max.x, width - 1.0f);
        const Vector2 mark = OnScreen(rocket->mapIcon->transform()->position());
        const testing::Box around{{mark.x - 8, mark.y - 8}, {mark.x + 8, mark.y + 8}};
        EXPECT_FALSE(box.Overlaps(around))
            << "the menu covers the rocket's mark at " << mark.x << ", " << mark.y;
        const engine::RectTransform& throttle = *World::FlightMenuLayout::main->throttleWindow;
        if (throttle.sceneObject()->activeInHierarchy()) {
            EXPECT_FALSE(box.Overlaps(testing::ScreenBox(throttle))) << "the menu hides the throttle window";
        }
        float previousBottom = 0;
        bool first = true;
        for (const engine::Ref<IconButton>* button :
             {&menu.navigateButton, &menu.focusButton, &menu.switchButton, &menu.renameButton,
              &menu.endMissionButton}) {
            ASSERT_TRUE(*button);
            if (!(*button)->sceneObject()->activeInHierarchy()) continue;
            const testing::Box shown = testing::ScreenBox((*button)->sceneObject());
            if (!first) {
                EXPECT_NEAR(previousBottom - shown.max.y, 8 * (shown.height() / 64), 1.0f) << "no gap";
            }
            previousBottom = shown.min.y;
            first = false;
            ASSERT_TRUE((*button)->text);
            EXPECT_NE((*button)->text->Text(), "") << "every shown button says what it does";
            const engine::Image* icon = (*button)->icon.Get();
            if (icon && icon->sceneObject()->activeInHierarchy()) {
                EXPECT_NE(icon->sprite(), nullptr);
            }
        }
        EXPECT_FALSE(first) << "the rocket's menu shows buttons";
    }
}

// A map label that would run under the throttle window slides out from under it, to the side its point is
// on, or to the other side where the screen's edge leaves no room; one whose point lies under the window
// stays with its point, and so does a dot, which marks its point.
TEST_F(MapManagerSceneTest, ALabelBesideTheThrottleWindowSlidesOutFromUnderIt) {
    Key(KeyCode::M, true);
    Key(KeyCode::M, false);
    ASSERT_TRUE(Map::manager->mapMode.Value());
    const engine::RectTransform& throttle = *World::FlightMenuLayout::main->throttleWindow;
    ASSERT_TRUE(throttle.sceneObject()->activeInHierarchy());
    const testing::Box window = testing::ScreenBox(throttle);
    const engine::Camera& camera = *Cameras::ActiveCameraManager::Camera()->camera;
    World::ElementDrawer& labels = *Map::elementDrawer;
    const float depth = static_cast<float>(Map::view->distance.Value() / 1000.0);
    const auto at = [&](Vector2 pixel) {
        const Vector3 world = camera.ScreenToWorldPoint({pixel.x, pixel.y, depth});
        const Vector3 local = labels.transform()->InverseTransformPoint(world);
        return Vector2(local.x, local.y);
    };
    enum class Placed { kLeftOfWindow, kUnderWindow, kOnItsPoint, kOnScreenClearOfWindow };
    struct Case {
        const char* where;
        const char* text;
        Vector2 point;  // on the screen
        Vector2 direction;
        Placed placed;
    };
    const float middle = (window.min.y + window.max.y) / 2;
    const float screenWidth = static_cast<float>(camera.pixelWidth());
    const Case cases[] = {
        {"hanging below a point left of the window",
         "Transfer Window",
         {window.min.x - 10, middle},
         {0, -1},
         Placed::kLeftOfWindow},
        {"right of a point left of the window",
         "Transfer Window",
         {window.min.x - 30, middle},
         {1, 0},
         Placed::kLeftOfWindow},
        {"at a point under the window",
         "Transfer Window",
         {(window.min.x + window.max.x) / 2, middle},
         {0, -1},
         Placed::kUnderWindow},
        // An orbit's dot beside the window marks a point on its line: it stays there.
        {"a dot just left of the window", "\u25CF", {window.min.x - 4, middle}, {0, 0}, Placed::kOnItsPoint},
        {"a dot just right of the window", "\u25CF", {window.max.x + 4, middle}, {0, 0}, Placed::kOnItsPoint},
        // Between the window and the screen's edge there is no room for the name.
        {"hanging below a point right of the window",
         "Transfer Window",
         {(window.max.x + screenWidth) / 2, middle},
         {0, -1},
         Placed::kOnScreenClearOfWindow},
    };
    ASSERT_LT(window.max.x, screenWidth) << "the window leaves a margin on its right";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        labels.ResetElements();
        labels.DrawTextElement(c.text, c.direction, 40, engine::Color::White(), at(c.point), 0, false, 2);
        const engine::TextRenderer& label = *Labels().at(0);
        const engine::Bounds bounds = label.bounds();
        const Vector2 low = OnScreen(bounds.min());
        const Vector2 high = OnScreen(bounds.max());
        const testing::Box drawn{{std::min(low.x, high.x), std::min(low.y, high.y)},
                                 {std::max(low.x, high.x), std::max(low.y, high.y)}};
        switch (c.placed) {
            case Placed::kLeftOfWindow:
                EXPECT_FALSE(drawn.Overlaps(window)) << drawn.min.x << ".." << drawn.max.x;
                EXPECT_LE(drawn.max.x, window.min.x + 1.0f);
                break;
            case Placed::kUnderWindow:
                EXPECT_TRUE(drawn.Overlaps(window));
                break;
            case Placed::kOnItsPoint:
                EXPECT_TRUE(drawn.Overlaps(window))
                    << "the dot stays on its point, reaching under the window";
                EXPECT_NEAR((drawn.min.x + drawn.max.x) / 2, c.point.x, 1.0f);
                break;
            case Placed::kOnScreenClearOfWindow:
                EXPECT_FALSE(drawn.Overlaps(window)) << drawn.min.x << ".." << drawn.max.x;
                EXPECT_GE(drawn.min.x, -1.0f);
                EXPECT_LE(drawn.max.x, screenWidth + 1.0f);
                break;
        }
    }
}

TEST_F(MapManagerSceneTest, TheHudsMapButtonOpensAndClosesTheMap) {
    engine::SceneObject* button = nullptr;
    for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
        if (engine::SceneObject* hud = root->Find("Flight HUD/Safe Area/Map Button")) button = hud;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->activeInHierarchy());
    for (const bool open : {true, false}) {
        ClickAt(testing::ScreenBox(button).centre());
        EXPECT_EQ(Map::manager->mapMode.Value(), open);
        EXPECT_EQ(Map::manager->mapSystemHolder->activeSelf(), open);
    }
}

// The world's velocity arrow belongs to the world view: opening the map hides it at once, paused or in
// time warp, though the open map stops moving the world view, so it never lingers under the map's own marks
// and the HUD; closing the map brings it back.
TEST_F(MapManagerSceneTest, OpeningTheMapHidesTheVelocityArrowInTimeWarpOrPaused) {
    World::VelocityArrowDrawer* arrows = nullptr;
    for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
        if (!arrows) arrows = root->GetComponentInChildren<World::VelocityArrowDrawer>(true);
    ASSERT_NE(arrows, nullptr);
    const auto shown = [&] { return arrows->velocity_X.holder->sceneObject()->activeSelf(); };
    // Long after the scene loads, an open map stops moving the world view.
    while (engine::Time::timeSinceSceneLoad() < 9.0f) driver.Step();
    ASSERT_TRUE(shown()) << "the arrow shows in flight";
    const auto warp = [] { WorldTime::main->SetState(25.0, false, false); };
    const auto pause = [] { engine::Time::SetTimeScale(0); };
    for (const auto& [how, slow] : {std::pair{"in time warp", +warp}, {"paused", +pause}}) {
        slow();
        driver.Step();
        for (const bool open : {true, false}) {
            Key(KeyCode::M, true);
            Key(KeyCode::M, false);
            ASSERT_EQ(Map::manager->mapMode.Value(), open) << how;
            EXPECT_EQ(shown(), !open) << how << (open ? ", the map open" : ", the map closed");
        }
        engine::Time::SetTimeScale(1);
        WorldTime::main->SetState(1.0, true, false);
    }
}

}  // namespace
}  // namespace Tavo
