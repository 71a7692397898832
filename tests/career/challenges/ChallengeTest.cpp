/*
 * Checks the challenge list built for a solar system, the steps that decide when a challenge is
 * met, and the row that displays one. The tests start from a ChallengeWorld, which must be built
 * first: it starts the engine, loads the named bodies and fills the world's list and id lookup
 * from Challenge::CreateChallenges. The step tests then hand a Location and the shared recorder to
 * IsCompleted. Location supplies the planet, height and velocity, while the recorder's tracker
 * supplies the landed flag and orbit state, so both have to be set before a call.
 */
#include "src/career/challenges/Challenge.h"
#include "src/career/challenges/HeightStep.h"
#include "src/career/challenges/LandStep.h"
#include "src/career/challenges/MultiStep.h"
#include "src/career/challenges/OrbitStep.h"
#include "tests/career/challenges/ChallengeWorld.h"

#include "src/world/Location.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <utility>

namespace Tavo {
namespace {

using testing::ChallengeWorld;
using testing::kAllBodies;

// Keeps the array's own order, so comparing the result checks the sorting as well as the ids and
// priorities.
std::vector<std::pair<std::string, int>> Listed(const ChallengeWorld& world) {
    std::vector<std::pair<std::string, int>> listed;
    for (const auto& challenge : world.world->challengesArray)
        listed.emplace_back(challenge->id, challenge->displayPriority);
    return listed;
}

// Takes the list by value, so the shared constant kAllBodies stays whole for the other cases. A
// name that isn't in the list leaves the copy unchanged.
std::vector<std::string> Without(std::vector<std::string> names, const std::string& name) {
    std::erase(names, name);
    return names;
}

TEST(ChallengeTest, TheListFollowsTheBodiesOfTheLoadedSystem) {
    struct Case {
        const char* what;
        std::vector<std::string> bodies;
        std::vector<std::pair<std::string, int>> listed;
    };
    const std::vector<std::string> withTerrain = {"Moon", "Mars", "Phobos", "Deimos"};
    // Rows stand in descending priority, not in the order of creation. The numbers fit a base less
    // the count of challenges added earlier: with every body, Moon_Orbit follows six others,
    // giving 100 - 6 = 94, while without Earth it comes first and keeps 100. Dropping the asteroid
    // therefore moves Venus_One_Way from -10 to -9 but leaves Moon_Tour, added before it, at -107.
    const Case cases[] = {
        {"every body",
         kAllBodies,
         {{"Moon_Orbit", 94},
          {"Asteroid_Crash", 92},
          {"Liftoff_0", 0},
          {"Reach_10km", -1},
          {"Reach_30km", -2},
          {"Reach_Downrange", -3},
          {"Reach_Orbit", -4},
          {"Orbit_High", -5},
          {"Venus_One_Way", -10},
          {"Venus_Landing", -11},
          {"Mercury_One_Way", -12},
          {"Mercury_Landing", -13},
          {"Land_Moon", -14},
          {"Land_Mars", -15},
          {"Land_Phobos", -16},
          {"Land_Deimos", -17},
          {"Moon_Tour", -107},
          {"Mars_Tour", -209}}},
        {"no asteroid: later ones count only those added",
         Without(kAllBodies, "Near_Earth_Asteroid"),
         {{"Moon_Orbit", 94},
          {"Liftoff_0", 0},
          {"Reach_10km", -1},
          {"Reach_30km", -2},
          {"Reach_Downrange", -3},
          {"Reach_Orbit", -4},
          {"Orbit_High", -5},
          {"Venus_One_Way", -9},
          {"Venus_Landing", -10},
          {"Mercury_One_Way", -11},
          {"Mercury_Landing", -12},
          {"Land_Moon", -13},
          {"Land_Mars", -14},
          {"Land_Phobos", -15},
          {"Land_Deimos", -16},
          {"Moon_Tour", -107},
          {"Mars_Tour", -208}}},
        {"Mars without Deimos: no tour, still a landing",
         {"Earth", "Mars", "Phobos"},
         {{"Liftoff_0", 0},
          {"Reach_10km", -1},
          {"Reach_30km", -2},
          {"Reach_Downrange", -3},
          {"Reach_Orbit", -4},
          {"Orbit_High", -5},
          {"Land_Mars", -6},
          {"Land_Phobos", -7}}},
        {"no Earth", {"Moon", "Mars"}, {{"Moon_Orbit", 100}, {"Land_Mars", -2}, {"Moon_Tour", -101}}},
    };
    for (const Case& c : cases) {
        // ChallengeWorld looks up every terrain name in the system it has just built, so names the
        // case leaves out are filtered away first.
        std::vector<std::string> terrain;
        for (const std::string& name : withTerrain)
            if (std::find(c.bodies.begin(), c.bodies.end(), name) != c.bodies.end()) terrain.push_back(name);
        // The first body holds the space centre: its own landing is not a challenge.
        std::vector<std::string> bodies = c.bodies;
        // Moves Earth, fourth in kAllBodies, to the front and shifts Sun, Mercury and Venus back
        // by one; the rest stay put. This relies on the order of those first four names.
        if (bodies.front() == "Sun") std::rotate(bodies.begin(), bodies.begin() + 3, bodies.begin() + 4);
        // Built afresh inside the loop: its destructor clears the global loader and world pointers
        // before the next case sets its own.
        ChallengeWorld world(bodies, terrain);
        EXPECT_EQ(Listed(world), c.listed) << c.what;
        if (world.world->challenges.contains("Moon_Orbit")) {
            const auto& steps = world("Moon_Orbit")->steps;
            const bool earth = world.system.byName.Contains("Earth");
            // An assertion, not an expectation, because steps[1] is read next and would be out of
            // range with a single step.
            ASSERT_EQ(steps.size(), earth ? 2u : 1u) << c.what << ": the way home needs an Earth";
            if (earth) {
                EXPECT_NE(dynamic_cast<const LandStep*>(steps[1].get()), nullptr);
                EXPECT_EQ(steps[1]->planet.Get(), &world["Earth"]);
            }
        }
    }
}

TEST(ChallengeTest, TextsComeFromTheTextTable) {
    ChallengeWorld world({"Earth", "Moon"}, {"Moon"});
    EXPECT_EQ(world("Liftoff_0")->title(), "Liftoff");
    EXPECT_EQ(world("Liftoff_0")->description(), "Liftoff and land safely");
    EXPECT_EQ(world("Land_Moon")->title(), "Moon Landing");
    EXPECT_EQ(world("Land_Moon")->description(), "Land on the surface of Moon, then return safely");
    // Only the absence of the placeholder is checked, so the wording and number format of the
    // height may change freely.
    EXPECT_EQ(world("Reach_30km")->description().find("%height%"), std::string::npos);
    EXPECT_EQ(world("Moon_Tour")->difficulty, ChallengeDifficulty::Extreme);
}

// At `height` above the planet's surface, moving at `speed`: falling when negative.
Location Above(Planet& planet, double height, double speed) {
    // The position lies straight up the y axis, so a velocity along y is purely vertical.
    return Location(&planet, Double2(0.0, planet.Radius() + height), Double2(0.0, speed));
}

TEST(ChallengeTest, StepsCheckTheLocationAndTheTracker) {
    ChallengeWorld world({"Earth", "Moon"});
    Planet& earth = world["Earth"];
    Planet& moon = world["Moon"];
    StatsRecorder& recorder = *world.recorder;

    // No planet is set, and the case on the Moon shows that the step then accepts any. The height
    // bound is strict: 101 m passes, exactly 100 m does not, however fast.
    HeightStep liftoff;
    liftoff.height = 100;
    liftoff.checkSpeed = true;
    OrbitStep low;
    low.planet = &earth;
    low.orbit = State_Orbit::Low;
    LandStep land;
    land.planet = &earth;

    struct Case {
        const char* what;
        const ChallengeStep* step;
        Location location;
        bool landed;
        State_Orbit orbit;
        bool met;
    };
    // The orbit cases on Earth share one location and differ only in the tracker's state, which
    // must match exactly: High does not satisfy Low. For landings, a speed of 0.05 counts as rest
    // and 0.2 does not, and the landed flag is needed as well.
    const Case cases[] = {
        {"150 m, falling at 15 m/s", &liftoff, Above(earth, 150.0, -15.0), false, State_Orbit::Sub, false},
        {"101 m at 21 m/s, on another planet", &liftoff, Above(moon, 101.0, 21.0), false, State_Orbit::Sub,
         true},
        {"fast but at 100 m", &liftoff, Above(earth, 100.0, 50.0), false, State_Orbit::Sub, false},
        {"low wanted, in a transfer", &low, Above(earth, 1e5, 0.0), false, State_Orbit::Trans, false},
        {"low wanted, in high orbit", &low, Above(earth, 1e5, 0.0), false, State_Orbit::High, false},
        {"low orbit", &low, Above(earth, 1e5, 0.0), false, State_Orbit::Low, true},
        {"low orbit of the Moon", &low, Above(moon, 1e5, 0.0), false, State_Orbit::Low, false},
        {"landed at rest", &land, Above(earth, 0.0, 0.05), true, State_Orbit::None, true},
        {"landed, sliding", &land, Above(earth, 0.0, 0.2), true, State_Orbit::None, false},
        {"at rest, not landed", &land, Above(earth, 0.0, 0.0), false, State_Orbit::None, false},
        {"landed elsewhere", &land, Above(moon, 0.0, 0.0), true, State_Orbit::None, false},
    };
    for (const Case& c : cases) {
        // The recorder is shared by all cases, so both tracker fields are set each time lest a
        // value carry over from the previous one.
        recorder.tracker.landed = c.landed;
        recorder.tracker.orbit = c.orbit;
        std::optional<std::string> progress;
        EXPECT_EQ(c.step->IsCompleted(c.location, recorder, progress), c.met) << c.what;
        EXPECT_FALSE(progress) << c.what;
    }
}

TEST(ChallengeTest, AMultiStepMarksEachSubStepItMeets) {
    ChallengeWorld world({"Earth", "Mars", "Phobos", "Deimos"});
    // Progress is a text with one character per sub-step, in the order they are added here: Mars,
    // Phobos, Deimos. Landing on Phobos first thus gives "010". Reordering the steps would change
    // what a stored text means.
    MultiStep tour;
    for (const char* name : {"Mars", "Phobos", "Deimos"}) {
        auto step = std::make_shared<LandStep>();
        step->planet = &world[name];
        tour.steps.push_back(step);
    }
    world.recorder->tracker.landed = true;
    struct Case {
        const char* what;
        std::optional<std::string> progress;
        const char* planet;  // landed at rest there
        std::optional<std::string> after;
        bool met;
    };
    // The text is fitted to three characters before marking: "1" becomes "100", then Deimos makes
    // it "101"; "11011" becomes "110", then "111". When nothing is met, a missing progress stays
    // missing and does not turn into "000".
    const Case cases[] = {
        {"nothing yet, nothing met", std::nullopt, "Earth", std::nullopt, false},
        {"the first landing", std::nullopt, "Phobos", "010", false},
        {"the last one missing", "101", "Phobos", "111", true},
        {"again where it was", "100", "Mars", "100", false},
        {"too short a text is padded", "1", "Deimos", "101", false},
        {"too long a text is cut", "11011", "Deimos", "111", true},
    };
    for (const Case& c : cases) {
        std::optional<std::string> progress = c.progress;
        const Location at(&world[c.planet], Double2(0.0, world[c.planet].Radius()), Double2());
        EXPECT_EQ(tour.IsCompleted(at, *world.recorder, progress), c.met) << c.what;
        EXPECT_EQ(progress, c.after) << c.what;
    }

    // Merging keeps a mark found in either text, position by position. Two missing texts merge to
    // an empty one, not to a missing one.
    EXPECT_EQ(tour.MergeProgress("100", "011"), "111");
    EXPECT_EQ(tour.MergeProgress(std::nullopt, "010"), "010");
    EXPECT_EQ(tour.MergeProgress(std::nullopt, std::nullopt), "");
}

TEST(ChallengeTest, ARowShowsTheChallengeInTheCompleteOrDimmedLook) {
    ChallengeWorld world({"Earth"});
    engine::TypeRegistry::Of<engine::TextLabel>();
    engine::TypeRegistry::Of<engine::Image>();
    engine::SceneObject* rowTemplate = engine::SceneObject::Create("Row");
    // The template is inactive, so the check below that a row is active proves that creating it
    // switches it on.
    rowTemplate->SetActive(false);
    // Creation order matters: the checks reach Frame, Text and Difficulty as children 0, 1 and 2
    // of the row.
    engine::SceneObject* frame = engine::SceneObject::Create("Frame", rowTemplate->transform());
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", frame->transform());
    engine::SceneObject::Create("Icon", holder->transform())->AddComponent<engine::Image>();
    // The title and the gap under it are sized from the row's text: 65 and 15 beside 50.
    engine::SceneObject::Create("Text", rowTemplate->transform())->AddComponent<engine::TextLabel>()->SetFontSize(50);
    engine::SceneObject::Create("Difficulty", rowTemplate->transform())->AddComponent<engine::TextLabel>();
    engine::SceneObject* parent = engine::SceneObject::Create("Rows");

    const Challenge& liftoff = *world("Liftoff_0");
    // The sizes are 1.3 and 0.3 times the label's font size of 50.
    const std::string text = "<size=65>Liftoff</size><size=15>\n\n</size>Liftoff and land safely";
    struct Case {
        bool complete;
        bool showDifficulty;
        float alpha;
        std::string text;
        std::string difficulty;
    };
    // An incomplete challenge is dimmed in two ways: the icon through its alpha of 0.25, the texts
    // through a colour tag whose alpha is hexadecimal 30, about 0.19. With the difficulty hidden,
    // its label remains but is empty.
    const Case cases[] = {
        {true, false, 1.0f, text, ""},
        {true, true, 1.0f, text, "Easy"},
        {false, true, 0.25f, "<color=#ffffff30>" + text + "</color>", "<color=#ffffff30>Easy</color>"},
    };
    for (const Case& c : cases) {
        engine::SceneObject* row = Challenge::CreateChallengeElement(liftoff, c.complete, *rowTemplate,
                                                                     parent->transform(), c.showDifficulty);
        ASSERT_NE(row, rowTemplate);
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(row->transform()->parent(), parent->transform());
        const engine::Transform* root = row->transform();
        const auto* icon = root->GetChild(0)->GetChild(0)->GetChild(0)->GetComponent<engine::Image>();
        // Exact comparison works here because 1 and 0.25 have exact float values. Red staying at 1
        // shows that dimming touches the alpha and not the tint.
        EXPECT_EQ(icon->color().a, c.alpha);
        EXPECT_EQ(icon->color().r, 1.0f);
        EXPECT_EQ(root->GetChild(1)->GetComponent<engine::TextLabel>()->text(), c.text);
        EXPECT_EQ(root->GetChild(2)->GetComponent<engine::TextLabel>()->text(), c.difficulty);
    }
    EXPECT_EQ(rowTemplate->transform()->GetChild(1)->GetComponent<engine::TextLabel>()->text(), "")
        << "the template stays as it was";
}

}  // namespace
}  // namespace Tavo
