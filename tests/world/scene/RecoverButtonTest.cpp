// The recover button shows after about 2 s at rest on the space centre's planet, with the player's
// end-mission text, and tells the HUD layout; and what "at rest there" means for rockets and astronauts.
#include "src/world/scene/hud/RecoverButton.h"

#include "src/world/scene/hud/FlightMenuLayout.h"
#include "tests/world/RocketRig.h"
#include "tests/world/LoadedSystem.h"
#include "tests/world/WorldSceneFixture.h"

#include "src/app/Ticker.h"
#include "src/stats/StatsRecorder.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/maps/MapAstronaut.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

// Replaces the recorder's flown answer with a field, so a test can make the same rocket flown or
// unflown without flying it.
class FlownRecorder : public StatsRecorder {
public:
    bool flown = true;
    bool HasFlown() const override { return flown; }
};

// Counts how often the layout is asked to update instead of laying anything out, which lets the
// tests check that a change of the button's visibility is reported exactly once.
class CountingLayout : public World::FlightMenuLayout {
public:
    int updates = 0;
    void UpdateLayout() override { ++updates; }
};

class RecoverButtonTest : public testing::WorldScene {
protected:
    // Builds a flown rocket at rest on Earth and a HUD whose button object and label are wired by
    // hand. The rocket is placed before it becomes the player, and the button's fields are filled
    // before the first step, so the first frame already finds a complete scene.
    void SetUp() override {
        BuildScene();
        loader = testing::RegisterAsLoaded(system());
        engine::SceneObject::Create("Ticker")->AddComponent<Ticker>();
        layout = engine::SceneObject::Create("Layout")->AddComponent<CountingLayout>();

        rig = testing::RocketRig::Make();
        // The recorder sits on the rocket's own object and is also assigned to its stats; the
        // tests keep the pointer to flip the flown answer later.
        recorder = rig.rocket->sceneObject()->AddComponent<FlownRecorder>();
        rig.rocket->stats = recorder;
        auto* map = engine::SceneObject::Create("Rocket Map")->AddComponent<MapRocket>();
        map->rocket = rig.rocket;
        rig.rocket->mapPlayer = map;
        PlaceOn("Earth", 0.0);
        controller->player.SetValue(rig.rocket);

        auto* hud = engine::SceneObject::Create("HUD");
        shown = engine::SceneObject::Create("Recover", hud->transform());
        auto* textObject = engine::SceneObject::Create("Text", shown->transform());
        textObject->AddComponent<engine::TextLabel>();
        auto* label = textObject->AddComponent<TextAdapter>();
        button = hud->AddComponent<World::RecoverButton>();
        button->button = shown;
        button->text = label;
        driver.Step();
        layout->updates = 0;  // the layout lays itself out once as it starts; count the button's asks
    }
    // The loader pointer is global and outlasts the fixture, so it is cleared to keep the next
    // test from finding this scene's loader.
    void TearDown() override { Base::planetLoader = nullptr; }

    // Replaces the rocket's whole location: 10 m above the planet's radius on the +y side, moving
    // sideways. The velocity has only an x part, so its magnitude is exactly the given speed.
    void PlaceOn(const std::string& planet, double speed) {
        Planet& p = system()[planet];
        rig.location->SetValue(Location(&p, {0, p.Radius() + 10}, {speed, 0}));
    }
    // count × 0.1 s of ordinary 50 Hz frames.
    void Ticks(int count) {
        // Five steps of 0.02 s make 0.1 s, so Ticks(19) is 95 frames or 1.9 s, and Ticks(21) is
        // 2.1 s.
        for (int i = 0; i < count * 5; ++i) driver.Step(0.02f);
    }

    SolarSystemLoader* loader = nullptr;
    CountingLayout* layout = nullptr;
    testing::RocketRig rig;
    FlownRecorder* recorder = nullptr;
    engine::SceneObject* shown = nullptr;
    World::RecoverButton* button = nullptr;
};

TEST_F(RecoverButtonTest, ShowsAfterTwoSecondsAtRestWithTheEndMissionTextAndHidesWhenItMoves) {
    EXPECT_FALSE(shown->activeSelf()) << "hidden from the start";
    // 1.9 s is one tick short of the delay. The two ticks further down bring the total to 2.1 s,
    // so the check brackets the 2 s mark without depending on the exact frame in which the button
    // appears.
    Ticks(19);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(button->Shown());
    EXPECT_EQ(layout->updates, 0);

    Ticks(2);
    ASSERT_TRUE(shown->activeSelf());
    EXPECT_EQ(button->text->Text(), "Recover");
    EXPECT_EQ(layout->updates, 1);

    // Moving restarts the count; the layout hears of the button going.
    PlaceOn("Earth", 0.5);
    // One tick is enough here, because hiding does not wait: 0.5 m/s is well over the speed that
    // counts as rest.
    Ticks(1);
    EXPECT_FALSE(shown->activeSelf());
    // The timer must be back at zero and not merely paused; otherwise the next 19 ticks at rest
    // would add to the old 2 s and show the button at once.
    EXPECT_EQ(button->timer, 0.0f);
    EXPECT_EQ(layout->updates, 2);
    PlaceOn("Earth", 0.0);
    Ticks(19);
    EXPECT_FALSE(shown->activeSelf());
    Ticks(2);
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(RecoverButtonTest, ARocketThatNeverFlewIsNotOffered) {
    recorder->flown = false;
    // 3 s at rest is well past the delay, so the button stays hidden because of the recorder's
    // answer and not for lack of time. The layout must not be told of a change that never
    // happened.
    Ticks(30);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(layout->updates, 0);
}

TEST_F(RecoverButtonTest, RecoveryNeedsTheSpaceCentresPlanetAndRest) {
    struct Case {
        const char* planet;
        double speed;  // m/s
        bool flown;
        bool flownAsked;  // the recover button's question
        bool anyway;      // the end-mission menu's
    };
    // The speed limit is exclusive: 0.009 m/s is still rest, 0.01 m/s is not. The unflown rocket
    // separates the two questions, since it fails the recover button's but passes the end-mission
    // menu's. On the Moon even a rocket at rest fails both.
    const Case cases[] = {
        {"Earth", 0.0, true, true, true},    {"Earth", 0.009, true, true, true},
        {"Earth", 0.01, true, false, false}, {"Earth", 3.0, true, false, false},
        {"Earth", 0.0, false, false, true},  {"Moon", 0.0, true, false, false},
    };
    for (const Case& c : cases) {
        PlaceOn(c.planet, c.speed);
        recorder->flown = c.flown;
        EXPECT_EQ(MapRocket::CanRecover(*rig.rocket, true), c.flownAsked) << c.planet << " " << c.speed;
        EXPECT_EQ(MapRocket::CanRecover(*rig.rocket, false), c.anyway) << c.planet << " " << c.speed;
        // The mission text follows the question that ignores flight, so an unflown rocket at rest
        // on Earth reads "Recover" although the recover button would not offer it.
        EXPECT_EQ(rig.rocket->mapPlayer->Select_EndMissionText(), c.anyway ? "Recover" : "Destroy")
            << c.planet << " " << c.speed;
    }
}

// The astronaut's map object is wired in both directions, because the rule is asked through the
// astronaut while the text is asked through the map object.
TEST_F(RecoverButtonTest, AnAstronautAtRestAtTheSpaceCentreIsRecoverable) {
    auto* object = engine::SceneObject::Create("Astronaut");
    auto* location = object->AddComponent<WorldLocation>();
    auto* astronaut = object->AddComponent<World::Astronaut_EVA>();
    astronaut->location = location;
    auto* map = object->AddComponent<MapAstronaut>();
    map->astronaut = astronaut;
    astronaut->mapPlayer = map;
    Planet& earth = system()["Earth"];
    Planet& moon = system()["Moon"];
    struct Case {
        Planet* planet;
        double speed;
        bool expected;
    };
    for (const Case& c : {Case{&earth, 0.0, true}, Case{&earth, 0.02, false}, Case{&moon, 0.0, false}}) {
        location->SetValue(Location(c.planet, {0, c.planet->Radius() + 1}, {0, c.speed}));
        EXPECT_EQ(MapAstronaut::CanRecover(*astronaut), c.expected) << c.planet->codeName << " " << c.speed;
        // The button's own check has to agree with the map object's for an astronaut, or the HUD
        // and the map would offer different things.
        EXPECT_EQ(World::RecoverButton::CanRecover(astronaut), c.expected);
    }
    // The loop's last case left the astronaut on the Moon, where recovery is refused. A rocket
    // there would read "Destroy"; the astronaut's text stays "Recover".
    EXPECT_EQ(map->Select_EndMissionText(), "Recover") << "a person is never destroyed";

    // Brings the astronaut back from the Moon to rest on Earth before it becomes the player, so
    // that the following 2.1 s all count as rest.
    location->SetValue(Location(&earth, {0, earth.Radius() + 1}, {}));
    controller->player.SetValue(astronaut);
    Ticks(21);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(button->text->Text(), "Recover");
}

}  // namespace
}  // namespace Tavo
