/*
 * Checks how the map manager opens the map, draws labels, collects orbit requests and turns clicks
 * into a selection, in a small scene built afresh for each test. SetUp wires planets, view,
 * navigation, selection, player controller and label drawer together, then steps one frame. The
 * tests change the view distance, targets or selection, run a frame or call the manager directly,
 * and read results from the label drawer, the selection or the returned requests. Labels and click
 * sounds pile up in shared lists, so the helpers read the current frame's labels alone and clear
 * each click as they count it.
 */
#include "src/world/maps/MapManager.h"

#include "src/world/WorldLocation.h"
#include "src/world/maps/BurnPointWarp.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapPlanet.h"
#include "src/world/maps/MapTimewarpTo.h"
#include "src/world/maps/MapView.h"
#include "src/world/maps/OrbitPointWarp.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/scene/hud/ElementDrawer.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/SurfaceRock.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Base.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/input/InputEndData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFields.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Earth at the map origin and a small Moon 50 map units to its right, the map view at 100 km (a click reaches
// 4 map units), the label drawer, the selection menu, the player controller and a click sound. The map
// manager's holder is a separate object, so the test can close it without stopping the manager.
class MapManagerTest : public ::testing::Test {
protected:
    // The map draws at a thousandth, so 100 km is 100 map units. The picking tests depend on this
    // value: their points sit just inside and outside the reach of 4 units, at 3.9 and 4.1.
    static constexpr double kDistance = 100000.0;  // m

    // The order matters: the planets come first because the map objects are read from them, and
    // the manager gets its holders and warp before the first frame runs.
    void SetUp() override {
        engine::RenderFields::Register();
        system.emplace(std::vector<testing::SolarSystem::Body>{
            {"Earth", 315000.0, 9.8, 30000.0, std::nullopt, 0.0, 0.0, 0.0, -1, std::nullopt},
            {"Moon", 5000.0, 1.62, 5000.0, "Earth", 2.0e7, 0.0, 0.0, -1, std::nullopt},
        });
        testing::RegisterAsLoaded(*system);
        Hold(Earth(), {0, 0, 0});
        // The map position is set by hand and has nothing to do with the orbit above: a semi-major
        // axis of 2.0e7 m would put the Moon 20000 map units away, far from the points the tests
        // click.
        Hold(Moon(), {50, 0, 0});

        view = engine::SceneObject::Create("Map Camera Holder")->AddComponent<MapView>();
        navigation = engine::SceneObject::Create("Navigation")->AddComponent<MapNavigation>();
        selection = engine::SceneObject::Create("Selection")->AddComponent<World::SelectionMenu>();
        controller = engine::SceneObject::Create("Players")->AddComponent<World::PlayerController>();

        engine::SceneObject* label = engine::SceneObject::Create("Label Template");
        label->SetActive(false);
        labelTemplate = label->AddComponent<engine::TextRenderer>();
        labels = engine::SceneObject::Create("Map Labels")->AddComponent<World::ElementDrawer>();
        labels->labelTemplate = labelTemplate;

        sound = engine::SceneObject::Create("Sound")->AddComponent<SoundPlayer>();
        Base::sound = sound;
        auto click = std::make_shared<SoundEffect>();
        // 800 samples at 8000 Hz make a clip of 0.1 s. TakeClicks looks only for a source that
        // holds a clip, so the content does not matter.
        click->sounds.push_back(
            {engine::AudioClip::FromSamples("click", 1, 8000, std::vector<float>(800, 0.1f))});
        sound->clickSound = click;

        holder = engine::SceneObject::Create("Map");
        engine::SceneObject* managerObject = engine::SceneObject::Create("Map Parts");
        systemHolder = engine::SceneObject::Create("Map System", managerObject->transform());
        // Starts inactive, so that a test which finds it active knows that opening the map did it.
        systemHolder->SetActive(false);
        warp = managerObject->AddComponent<MapTimewarpTo>();
        manager = managerObject->AddComponent<MapManager>();
        manager->mapHolder = holder;
        manager->mapSystemHolder = systemHolder;
        manager->timewarpTo = warp;
        // One frame runs before the distance is set, so the tests start from kDistance whatever
        // the components did to the view in their first frame.
        driver.Step();
        view->distance.SetValue(kDistance);
    }
    void TearDown() override {
        // These are statics and outlive the fixture. Left set, they would carry pointers to this
        // test's objects into the next one.
        Base::sound = nullptr;
        Base::planetLoader = nullptr;
        Map::elementDrawer = nullptr;
    }

    Planet& Earth() const { return (*system)["Earth"]; }
    Planet& Moon() const { return (*system)["Moon"]; }
    static MapPlanet* MapOf(const Planet& planet) { return planet.mapPlanet.Get(); }

    // Gives the planet a separate object for its place on the map. The tests never move it, so
    // click points and label positions can be written as fixed numbers.
    static void Hold(Planet& planet, Vector3 position) {
        engine::SceneObject* o = engine::SceneObject::Create(planet.codeName + " Holder");
        o->transform()->SetPosition(position);
        planet.mapHolder = o->transform();
    }

    // A rocket around Earth whose map object sits at `position` (map units); click depth 1.
    testing::TestMapPlayer* AddRocket(const std::string& name, Vector3 position) {
        // The object's position and the orbital location are independent. Each rocket gets the
        // same orbit around Earth, so tests tell rockets apart by map position alone.
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->transform()->SetPosition(position);
        auto* location = o->AddComponent<WorldLocation>();
        location->SetValue(Location(&Earth(), Double2(7.0e6, 0.0), Double2(0.0, 7000.0)));
        auto* player = o->AddComponent<testing::TestPlayer>();
        player->location = location;
        auto* map = engine::SceneObject::Create(name + " Map")->AddComponent<testing::TestMapPlayer>();
        map->player = player;
        map->name = name;
        // The trajectory is present but has no path in it.
        map->trajectory.emplace();
        // The link has to run both ways: the controller is given the player, while the selection
        // and the orbit requests deal in the map object.
        player->mapPlayer = map;
        return map;
    }

    // The labels of the last frame, in draw order.
    std::vector<engine::TextRenderer*> Drawn() const {
        // Entries from listIndex on are pooled renderers that the current frame has not used.
        // Reading the whole pool would count labels of an earlier, fuller frame.
        std::vector<engine::TextRenderer*> drawn;
        for (int i = 0; i < labels->listIndex; ++i)
            if (engine::TextRenderer* label =
                    labels->textElements.at(static_cast<std::size_t>(i)).renderer.Get())
                drawn.push_back(label);
        return drawn;
    }
    // The drawn label whose text holds `text`; null when there is none.
    engine::TextRenderer* Label(const std::string& text) const {
        // A substring match, because planet names are drawn with line breaks in front: "Moon"
        // finds "\n\nMoon". The first match in draw order is returned.
        for (engine::TextRenderer* label : Drawn())
            if (label->text().find(text) != std::string::npos) return label;
        return nullptr;
    }
    int Count(const std::string& text) const {
        int n = 0;
        // Compares the whole text, unlike Label, so a dot inside a longer label would not be
        // counted.
        for (engine::TextRenderer* label : Drawn()) n += label->text() == text ? 1 : 0;
        return n;
    }
    // The overlap-test priority the label was drawn with.
    std::optional<int> Priority(const engine::TextRenderer* label) const {
        // Elements are matched by renderer and not by text, so two labels with the same words keep
        // their own priorities.
        for (const World::Element& element : labels->elements)
            if (element.label.Get() == label) return element.priority;
        return std::nullopt;
    }
    // Clicks played since the last call.
    int TakeClicks() const {
        int n = 0;
        // A source that still holds a clip counts as one click. Taking the clip away makes a
        // second call return 0 until another sound is played.
        for (const auto& pooled : sound->sourcePool())
            if (pooled.source && pooled.source->clip()) {
                ++n;
                pooled.source->SetClip(nullptr);
            }
        return n;
    }

    engine::HeadlessDriver driver{0.02f};
    // Optional because it can only be built in SetUp, after the render fields are registered.
    std::optional<testing::SolarSystem> system;
    MapView* view = nullptr;
    MapNavigation* navigation = nullptr;
    World::SelectionMenu* selection = nullptr;
    World::PlayerController* controller = nullptr;
    engine::TextRenderer* labelTemplate = nullptr;
    World::ElementDrawer* labels = nullptr;
    SoundPlayer* sound = nullptr;
    // The manager reads this object's active state before it toggles. It is not the object that is
    // shown and hidden with the map; that is systemHolder.
    engine::SceneObject* holder = nullptr;
    engine::SceneObject* systemHolder = nullptr;
    MapTimewarpTo* warp = nullptr;
    MapManager* manager = nullptr;
};

TEST_F(MapManagerTest, TheToggleWorksOnlyWhileTheMapHolderIsActiveAndTheFirstFrameIsDrawnAtOnce) {
    // With the holder inactive the toggle does nothing at all: the mode stays closed, the system
    // holder stays hidden and no label is drawn.
    holder->SetActive(false);
    manager->ToggleMap();
    EXPECT_FALSE(manager->mapMode.Value());
    EXPECT_FALSE(systemHolder->activeSelf());
    EXPECT_EQ(labels->listIndex, 0);

    holder->SetActive(true);
    // No frame is stepped between this call and the count of dots, so the labels found can only
    // come from the toggle itself.
    manager->ToggleMap();
    ASSERT_TRUE(manager->mapMode.Value());
    EXPECT_TRUE(systemHolder->activeSelf());
    // Before any frame runs: both planets' dots are there.
    EXPECT_EQ(Count("●"), 2);

    manager->ToggleMap();
    EXPECT_FALSE(manager->mapMode.Value());
    EXPECT_FALSE(systemHolder->activeSelf());
}

TEST_F(MapManagerTest, MapFramesRunWhileTheMapIsOpenOrAWarpToAPointRuns) {
    enum class Warp { None, ToOrbitPoint, ToBurn };
    struct Case {
        const char* what;
        bool open;
        Warp warp;
        bool frames;
    };
    // The two closed cases with a warp show that drawing depends on a warp being present, not on
    // the map being open. Both kinds of warp count.
    const Case cases[] = {
        {"closed", false, Warp::None, false},
        {"closed, warping to an orbit point", false, Warp::ToOrbitPoint, true},
        {"closed, warping to a burn", false, Warp::ToBurn, true},
        {"open", true, Warp::None, true},
    };
    for (const Case& c : cases) {
        manager->mapMode.SetValue(c.open);
        // Dropped before each case, or the burn warp of the third case would still be running in
        // the last one, which is meant to show an open map alone.
        warp->warp.reset();
        if (c.warp == Warp::ToOrbitPoint)
            warp->warp = std::make_unique<OrbitPointWarp>(OrbitPointChoice(nullptr, nullptr, 0.0), 0.0, 1e6);
        else if (c.warp == Warp::ToBurn)
            warp->warp = std::make_unique<BurnPointWarp>(nullptr, false);
        for (int frame = 0; frame < 3; ++frame) {
            // Emptied before each frame, so a positive listIndex afterwards proves that this very
            // frame drew something. Without it the first drawn frame would make the following ones
            // pass too.
            labels->ResetElements();
            driver.Step();
            EXPECT_EQ(labels->listIndex > 0, c.frames) << c.what << ", frame " << frame;
        }
    }
}

TEST_F(MapManagerTest, AClickPicksTheShallowestObjectPlaysTheClickAndClearsOnNothing) {
    // The rocket sits on the click point, Earth's dot one unit away: Earth is shallower and wins.
    testing::TestMapPlayer* rocket = AddRocket("Orbiter", {1, 0, 0});
    driver.Step();
    struct Case {
        const char* what;
        InputType type;
        bool click;
        Vector2 pixel;
        SelectableObject* selected;
        int sounds;
    };
    // Pixels fall on map units one to one here. The tap at 4.5 is 3.5 units from the rocket and
    // 4.5 from Earth, so with a reach of 4 just the rocket is hit. The point (20, 20) is more than
    // 27 units from all three objects.
    const Case cases[] = {
        {"left click on both", InputType::MouseLeft, true, {1, 0}, MapOf(Earth()), 1},
        {"tap on both", InputType::Touch, true, {1, 0}, MapOf(Earth()), 1},
        {"tap near the rocket only", InputType::Touch, true, {4.5f, 0}, rocket, 1},
        {"left click on nothing", InputType::MouseLeft, true, {20, 20}, nullptr, 0},
        {"right click", InputType::MouseRight, true, {1, 0}, MapOf(Moon()), 0},
        {"a drag's end", InputType::MouseLeft, false, {1, 0}, MapOf(Moon()), 0},
    };
    for (const Case& c : cases) {
        // The Moon is selected beforehand so that the three outcomes differ: a hit replaces it, a
        // miss clears it, and an ignored input leaves it in place.
        selection->selected_Map.SetValue(MapOf(Moon()));
        // Throws away sounds left from the previous case, so the count below belongs to this
        // click.
        TakeClicks();
        manager->OnMapClick(InputEndData{c.type, TouchPosition{c.pixel}, c.click});
        EXPECT_EQ(selection->selected_Map.Value().Get(), c.selected) << c.what;
        EXPECT_EQ(TakeClicks(), c.sounds) << c.what;
    }
}

TEST_F(MapManagerTest, PickingComparesStrictlySoTiesKeepListOrderAndSkipsSurfaceRocks) {
    // A surface rock answers depth -1 at the origin; it is never picked from the map.
    engine::SceneObject::Create("Rocks")->AddComponent<SurfaceRock>();
    testing::TestMapPlayer* first = AddRocket("First", {30, 0, 0});
    testing::TestMapPlayer* second = AddRocket("Second", {30, 0, 0});
    // Stands close enough to the other two to be within reach of (30, 0) as well, at about 2.24
    // units, yet it must lose there because they are at distance 0.
    testing::TestMapPlayer* nearer = AddRocket("Nearer", {31, 2, 0});
    driver.Step();
    struct Case {
        const char* what;
        Vector2 point;
        SelectableObject* expected;
    };
    // At (31, 1.5) the last rocket is 0.5 units away and the first about 1.8, so distance decides
    // between equal depths even against list order. At (30, 0) depth and distance are both equal,
    // and the one added first wins.
    const Case cases[] = {
        {"Earth under a rock", {0, 0}, MapOf(Earth())},     {"two at one place", {30, 0}, first},
        {"the nearer of equal depths", {31, 1.5f}, nearer}, {"inside the reach", {26.1f, 0}, first},
        {"outside the reach", {-4.1f, 0}, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(manager->GetObjectAtPoint(c.point), c.expected) << c.what;

    // Nothing found leaves the selection alone.
    selection->selected_Map.SetValue(second);
    EXPECT_FALSE(manager->TrySelectObject({-10, 0}));
    EXPECT_EQ(selection->selected_Map.Value().Get(), second);
    EXPECT_TRUE(manager->TrySelectObject({30, 0}));
    EXPECT_EQ(selection->selected_Map.Value().Get(), first);
}

TEST_F(MapManagerTest, EachTrajectoryIsDrawnOnceWithTheLastRuleThatNamesIt) {
    testing::TestMapPlayer* own = AddRocket("Own", {1, 0, 0});
    testing::TestMapPlayer* other = AddRocket("Other", {2, 0, 0});
    // The controlled rocket is requested in every case, with apsides and labels, whether or not
    // anything else names it.
    controller->player.SetValue(own->Player());
    driver.Step();
    using Request = MapManager::OrbitRequest;
    struct Case {
        const char* what;
        SelectableObject* viewTarget;
        SelectableObject* navigationTarget;
        SelectableObject* selected;
        std::vector<Request> expected;
    };
    // An object keeps the place of the first rule that names it and takes the flags of the last.
    // The targeted rocket comes before the player's; being selected too turns its flags from false
    // to true without moving it. When the player's rocket is the view target, it moves ahead of
    // the navigation target. Earth, which has no parent, is in none of the lists.
    const Case cases[] = {
        {"nothing chosen",
         MapOf(Earth()),
         nullptr,
         nullptr,
         {{MapOf(Moon()), false, false, 1.0f}, {own, true, true, 1.0f}}},
        {"the player is the view target",
         own,
         nullptr,
         nullptr,
         {{MapOf(Moon()), false, false, 1.0f}, {own, true, true, 1.0f}}},
        {"another rocket targeted, then selected",
         MapOf(Earth()),
         other,
         other,
         {{MapOf(Moon()), false, false, 1.0f}, {other, true, true, 1.0f}, {own, true, true, 1.0f}}},
        {"another rocket only targeted",
         own,
         other,
         nullptr,
         {{MapOf(Moon()), false, false, 1.0f}, {own, true, true, 1.0f}, {other, false, false, 1.0f}}},
        // A planet as view target or selection adds nothing; as navigation target it keeps its place.
        {"the Moon chosen every way",
         MapOf(Moon()),
         MapOf(Moon()),
         MapOf(Moon()),
         {{MapOf(Moon()), false, false, 1.0f}, {own, true, true, 1.0f}}},
    };
    for (const Case& c : cases) {
        view->target.SetValue(c.viewTarget);
        navigation->target.SetValue(c.navigationTarget);
        selection->selected_Map.SetValue(c.selected);
        const std::vector<Request>& got = manager->CollectOrbitRequests();
        // Stops the test on a wrong count, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].object, c.expected[i].object) << c.what << " #" << i;
            EXPECT_EQ(got[i].showApsides, c.expected[i].showApsides) << c.what << " #" << i;
            EXPECT_EQ(got[i].showLabels, c.expected[i].showLabels) << c.what << " #" << i;
            EXPECT_FLOAT_EQ(got[i].alpha, c.expected[i].alpha) << c.what << " #" << i;
        }
    }
}

TEST_F(MapManagerTest, ATargetedMinorMoonKeepsItsOrbitBrightButItsDotStillFades) {
    // The Moon is not significant: at 1.875e8 m, halfway through its fade, its fade is 0.3 + 0.7 x 0.75.
    Moon().data.basics.significant = false;
    view->distance.SetValue(1.875e8);
    const float fade = 0.3f + 0.7f * 0.75f;
    // The fade comes to 0.3 + 0.525 = 0.825. It is asserted first because each expectation in the
    // loop rests on it.
    ASSERT_FLOAT_EQ(MapManager::PlanetFade(Moon(), view->distance.Value()), fade);

    // The element type is written out because a null pointer and a map planet have no common type
    // that a bare brace list could deduce.
    for (SelectableObject* target : std::vector<SelectableObject*>{nullptr, MapOf(Moon())}) {
        navigation->target.SetValue(target);
        manager->DrawMap();
        const std::vector<MapManager::OrbitRequest>& orbits = manager->CollectOrbitRequests();
        ASSERT_FALSE(orbits.empty());
        EXPECT_EQ(orbits[0].object, MapOf(Moon()));
        // Being the target lifts the orbit to full alpha, while the Moon's dot below stays at
        // 0.825 in both rounds.
        EXPECT_FLOAT_EQ(orbits[0].alpha, target ? 1.0f : fade);

        // Earth's dot first, then the Moon's, faded either way.
        std::vector<engine::TextRenderer*> dots;
        for (engine::TextRenderer* label : Drawn())
            if (label->text() == "●") dots.push_back(label);
        ASSERT_EQ(dots.size(), 2u);
        EXPECT_FLOAT_EQ(dots[0]->color().a, 1.0f);
        EXPECT_FLOAT_EQ(dots[1]->color().a, fade);
        // Fading touches the alpha; the red channel still equals the planet's map colour.
        EXPECT_EQ(dots[1]->color().r, Moon().data.basics.mapColor.r);

        // The name of a minor moon is gone this far out, unless it is the target: then it leads.
        engine::TextRenderer* name = Label("Moon");
        if (!target) {
            EXPECT_EQ(name, nullptr);
            continue;
        }
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->color().a, 1.0f);
        // Priority 0 is the rank a target's name gets; an ordinary Moon name ranks at -200 in the
        // test of planet names.
        EXPECT_EQ(Priority(name), 0);
    }
}

TEST_F(MapManagerTest, PlanetNamesRankByDepthAndTheSelectionReservesItsPlace) {
    // 3e7 m: the Moon's name has faded in, Earth's (radius 315 km) not yet.
    view->distance.SetValue(3.0e7);
    struct Case {
        const char* what;
        SelectableObject* selected;
        SelectableObject* target;
        bool blank;
        std::optional<int> moonPriority;
    };
    // A selected planet gets a blank label at priority 0 in place of its name, which holds the
    // space free. If it is also the target, the name itself is drawn at priority 0 and no blank
    // appears. An empty moonPriority means that no name is expected.
    const Case cases[] = {
        {"plain", nullptr, nullptr, false, -200},
        {"selected", MapOf(Moon()), nullptr, true, std::nullopt},
        {"targeted", nullptr, MapOf(Moon()), false, 0},
        {"selected and targeted", MapOf(Moon()), MapOf(Moon()), false, 0},
    };
    for (const Case& c : cases) {
        selection->selected_Map.SetValue(c.selected);
        navigation->target.SetValue(c.target);
        manager->DrawMap();
        EXPECT_EQ(Label("Earth"), nullptr) << c.what;
        engine::TextRenderer* blank = nullptr;
        // The blank is recognised by four spaces in a row, which the planet names do not contain.
        for (engine::TextRenderer* label : Drawn())
            if (label->text().find("    ") != std::string::npos) blank = label;
        EXPECT_EQ(blank != nullptr, c.blank) << c.what;
        if (blank) {
            EXPECT_EQ(Priority(blank), 0) << c.what;
        }
        engine::TextRenderer* moon = Label("Moon");
        EXPECT_EQ(moon != nullptr, c.moonPriority.has_value()) << c.what;
        if (moon) {
            EXPECT_EQ(Priority(moon), c.moonPriority) << c.what;
            // Hung below the planet.
            EXPECT_EQ(moon->text(), "\n\nMoon") << c.what;
        }
    }
}

TEST_F(MapManagerTest, LandmarkNamesShowBetweenHalfTheirReachAndTwentyKilometres) {
    // 8 degrees wide on a 5 km moon: a reach of 50 km, so names come in closer than 25 km.
    auto* landmark = Moon().sceneObject()->AddComponent<Landmark>();
    LandmarkData data;
    data.name = "Crater Rim";
    // Straight up from the Moon's centre and midway between the start angle of 86 and the end
    // angle of 94.
    data.angle = 90.0f;
    data.startAngle = 86.0f;
    data.endAngle = 94.0f;
    landmark->Initialize(data, &Moon());
    Moon().landmarks.emplace_back(landmark);
    struct Case {
        double distance;
        std::optional<float> alpha;
    };
    // The name is missing both too close, at 15 km, and too far, at 30 km. Between them the two
    // distances give different alphas, so a name that merely switched on and off would fail.
    const Case cases[] = {
        {15000.0, std::nullopt}, {17500.0, 0.75f}, {22000.0, 0.36f}, {30000.0, std::nullopt}};
    for (const Case& c : cases) {
        view->distance.SetValue(c.distance);
        manager->DrawMap();
        engine::TextRenderer* name = Label("Crater Rim");
        ASSERT_EQ(name != nullptr, c.alpha.has_value()) << c.distance;
        // The absent cases end here; the assertion above has already confirmed that a missing name
        // was expected.
        if (!name) continue;
        EXPECT_FLOAT_EQ(name->color().a, *c.alpha) << c.distance;
        // At the marker, 5 km above the Moon's centre, drawn at a thousandth.
        const Vector3 at = name->transform()->localPosition();
        // At 90 degrees the marker has no sideways offset, so x stays at the Moon's 50. The
        // tolerance leaves room for the cosine of 90 degrees not being exactly zero in floating
        // point.
        EXPECT_NEAR(at.x, 50.0f, 1e-4f) << c.distance;
        EXPECT_NEAR(at.y, static_cast<float>(landmark->position.y / 1000.0), 1e-4f) << c.distance;
    }
}

}  // namespace
}  // namespace Tavo
