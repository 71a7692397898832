/*
 * Tests a crew part with two seats in a headless engine: who may sit in it, what a taken seat does
 * to mass, suit and control, and how seats appear in the part's menu. One fixture builds the part,
 * its suit and a roster and collects log messages; a second one adds a stats menu and reads the
 * created rows back as text. Whether a BuildManager or a GameManager is in the scene selects much
 * of the behaviour. Astronauts are off unless a test switches them on with a scoped override.
 */
#include "src/world/scene/CrewModule.h"

#include "tests/parts/stats/StatsMenuBuilder.h"

#include "src/career/AstronautManager.h"
#include "src/menus/AstronautMenu.h"
#include "src/app/services/BuildManager.h"
#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartFields.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/input/InputEndData.h"
#include "src/ui/widgets/Button.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/scene/PartDrawSettings.h"
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StatsMenuBuilder;
using World::BuildFeatureFlags;

// Tests add this component to put the scene in flight, where a crew destroyed with its vehicle
// counts as lost. The exit does nothing, so no test can leave its scene through it.
class TestGameManager : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// Its presence makes the crew code treat the scene as the build scene, so a loop that mixes build
// and flight cases has to destroy it before the next flight case.
class TestBuildManager : public BuildManager {
public:
    void ExitToHome() override {}
};

// The scene's part popup, keeping what it was asked to show.
class RecordingPopup : public World::PartDrawPopup {
public:
    std::vector<Part*> parts;
    // Points at the preset that was passed instead of copying it, so tests can compare addresses
    // to see which shared preset was used.
    const PartDrawSettings* settings = nullptr;
    bool scaleWithBuildCamera = false;
    int opens = 0;
    int closes = 0;

    RecordingPopup() {
        // The opening hook is replaced by one that only stores arguments, so no real popup is
        // built. The condition, arrow position, second flag and both actions are dropped unread.
        Open_DrawPart = [this](Condition, const std::vector<Part*>& shown, const PartDrawSettings& preset,
                               AttachWithArrow::PositionGetter, bool scale, bool, Action, Action) {
            parts = shown;
            settings = &preset;
            scaleWithBuildCamera = scale;
            ++opens;
            return MenuOpenState();
        };
    }
    // The base Close is not called: a close is counted and changes nothing else.
    void Close() override { ++closes; }
};

// A crew part with one inner and one external seat, a roster of two, and the engine log captured.
class CrewModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetDefaultSinkEnabled(false);
        // Keyed by the fixture's address, the same key TearDown unsubscribes with. The message is
        // copied into a string because a view need not outlive the call.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType) {
                                   lines.emplace_back(message);
                               });
        roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
        for (const char* name : {"Ada", "Bo"})
            roster->state.astronauts.push_back(
                std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
        engine::SceneObject* object = engine::SceneObject::Create("Capsule");
        part = object->AddComponent<Part>();
        crew = object->AddComponent<CrewModule>();
        crew->baseMass = 1.0f;
        model = engine::SceneObject::Create("Suit");
        // Seat 0 stays an inner seat without model or suit; seat 1 gets both. Tests rely on these
        // positions and on the vector not growing later, since they hold references to its
        // elements.
        crew->seats.resize(2);
        crew->seats[1].externalSeat = true;
        crew->seats[1].astronautModel = model;
        suit = object->AddComponent<World::Astronaut_Resources>();
        crew->seats[1].resources = suit;
    }
    // Runs while `lines` still exists, so the log handler is gone before the vector it writes to.
    // The two presets are shared statics that OpenPartMenu(true) can change; without the reset a
    // later test could start with showAllSeats set.
    void TearDown() override {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        engine::Log::SetDefaultSinkEnabled(true);
        PartDrawSettings::Build.showAllSeats = false;
        PartDrawSettings::World.showAllSeats = false;
    }
    bool Logged(const std::string& line) const { return std::ranges::find(lines, line) != lines.end(); }

    // Declared first, so the engine is built before the other members and destroyed after them.
    // The raw pointers below dangle once their scene object is destroyed, as happens in the tests
    // that destroy the capsule.
    engine::HeadlessDriver driver;
    std::vector<std::string> lines;
    AstronautManager* roster = nullptr;
    Part* part = nullptr;
    CrewModule* crew = nullptr;
    engine::SceneObject* model = nullptr;
    World::Astronaut_Resources* suit = nullptr;
};

// The flag is left alone here, so astronauts are off. Saved names are still looked up, as the
// message for Zed and none for Ada shows, but both seats end up empty. The need for a crew is
// dropped as well, which leaves the empty capsule controllable, and the mass stays at the base
// 1.0.
TEST_F(CrewModuleTest, WithAstronautsOffASavedCrewLoadsEmptyAndTheCapsuleControls) {
    crew->needsCrewForControl.SetValue(true);
    crew->seats[0].astronaut.SetValue(std::string("Ada"));
    crew->seats[1].astronaut.SetValue(std::string("Zed"));  // not in the roster
    crew->Initialize();
    EXPECT_FALSE(crew->HasCrew());
    EXPECT_FALSE(crew->needsCrewForControl.Value());
    EXPECT_TRUE(crew->hasControl.Value());
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.0f);
    EXPECT_TRUE(Logged("Astronaut Zed is not available"));
    EXPECT_FALSE(Logged("Astronaut Ada is not available"));
}

// Each seated astronaut adds 0.2 to the part's mass: 1.0 at the base, 1.2 with Bo, 1.4 with Ada as
// well.
TEST_F(CrewModuleTest, SeatsTrackMassAndTheExternalModel) {
    crew->Initialize();
    // Switched off by hand, so that the check below proves seating turned the model on, whatever
    // Initialize did with it.
    model->SetActive(false);
    crew->SetAstronaut(crew->seats[1], "Bo", 0.5, 40.0f);
    EXPECT_TRUE(crew->HasCrew());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.2f);
    EXPECT_EQ(roster->GetAstronautState("Bo"), AstronautState::CrewWorld);
    EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), 0.5) << "the suit keeps its fuel while seated";
    EXPECT_FLOAT_EQ(suit->temperature.Value(), 40.0f);
    // Ada's values differ from Bo's 0.5 and 40, so a write from the inner seat to the suit would
    // show in the fuel check below.
    crew->SetAstronaut(crew->seats[0], "Ada", 0.3, 90.0f);
    EXPECT_FLOAT_EQ(part->mass.Value(), 1.4f);
    EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), 0.5) << "an inner seat has no suit";
}

struct LoadCase {
    const char* name;
    std::string saved;  // the external seat's name in the save
    bool seated;
};

// A name is refused for three reasons here: dead, already in crew_World, or unknown. Refusal
// leaves the seat empty, logs a message and sets the suit's fuel to -1, while Cy, the one free
// astronaut, keeps the 0.7 set before loading.
TEST_F(CrewModuleTest, ASavedAstronautTheRosterCannotSpareLeavesTheSuitEmpty) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    roster->GetAstronautByName("Bo")->alive = false;
    roster->state.crew_World.push_back({"Ada"});  // already seated elsewhere
    roster->state.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{"Cy", true}));
    const LoadCase cases[] = {
        {"available", "Cy", true},
        {"dead", "Bo", false},
        {"seated in another vehicle", "Ada", false},
        {"not in the roster", "Zed", false},
    };
    for (const LoadCase& c : cases) {
        // Log and suit are shared by the cases: without these two lines an old message could
        // satisfy the check, and the suit would still be at -1 after a refusal.
        lines.clear();
        suit->fuelPercent.SetValue(0.7);
        CrewModule* module = part->sceneObject()->AddComponent<CrewModule>();
        module->seats.resize(1);
        module->seats[0].externalSeat = true;
        module->seats[0].resources = suit;
        module->seats[0].astronaut.SetValue(c.saved);
        module->Initialize();
        EXPECT_EQ(module->HasCrew(), c.seated) << c.name;
        EXPECT_EQ(Logged("Astronaut " + c.saved + " is not available"), !c.seated) << c.name;
        EXPECT_DOUBLE_EQ(suit->fuelPercent.Value(), c.seated ? 0.7 : -1.0) << c.name;
        // Cy leaves the seat before the module goes, so destroying it finds nobody on board and
        // the next case inherits no seated astronaut.
        module->EmptySeats();
        engine::DestroyImmediate(module);
    }
}

// The crew rows of the part's menu, opened for real, as created row objects.
class CrewRowsTest : public CrewModuleTest {
protected:
    CrewRowsTest() { PartFields::Register(); }
    // Draws only the crew rows, not the whole part. The lambda holds `settings` by reference, so
    // the caller's object must outlive any later use of the callback.
    void Open(const PartDrawSettings& settings) {
        menu->Open(
            {}, [&](StatsMenu& m) { crew->DrawStats(m, settings); }, true);
    }
    // Tells row kinds apart by a child's name: the stat row has "Value Text", a seat row has
    // "Button". Entries whose object is gone are skipped and creation order is kept, so index 0 is
    // seat 0.
    std::vector<engine::SceneObject*> Rows(const char* templateChild) const {
        std::vector<engine::SceneObject*> out;
        for (const auto& row : menu->createdObjects)
            if (row && row->Find(templateChild)) out.push_back(row.Get());
        return out;
    }
    // "Label Text" and "Value Text" of the one stat row.
    std::string CountText() const {
        const auto stats = Rows("Value Text");
        // Zero or several rows give a sentence instead of a count, which fails the comparison
        // readably rather than indexing an empty vector.
        if (stats.size() != 1) return "no single stat row";
        // The colon is added here: label "Crew" and value " 1 / 2" become "Crew: 1 / 2".
        return StatsMenuBuilder::Text(stats[0], "Label Text") + ":" +
               StatsMenuBuilder::Text(stats[0], "Value Text");
    }
    std::vector<engine::SceneObject*> SeatRows() const { return Rows("Button"); }
    static Button* ButtonOf(engine::SceneObject* row) { return row->GetComponentInChildren<Button>(true); }
    static std::string ButtonText(engine::SceneObject* row) {
        return StatsMenuBuilder::Text(row->Find("Button"), "Text");
    }

    StatsMenu* menu = nullptr;
    // The base is called explicitly because this override replaces it; without the call there
    // would be no crew to draw.
    void SetUp() override {
        CrewModuleTest::SetUp();
        menu = StatsMenuBuilder::Build();
    }
};

TEST_F(CrewRowsTest, WithAstronautsOffThereAreNoCrewRows) {
    crew->Initialize();
    for (const PartDrawSettings* settings :
         {&PartDrawSettings::Build, &PartDrawSettings::World, &PartDrawSettings::PickGrid}) {
        Open(*settings);
        EXPECT_TRUE(menu->createdObjects.empty());
    }
}

// The scene and preset of a case, then what the seats must show: takenText for seat 0, where Ada
// sits, freeText and freeEnabled for the empty seat 1. A taken seat needs no flag, as its button
// is enabled in all three cases.
struct SeatRowCase {
    const char* name;
    bool inBuild;
    bool showAllSeats;
    const char* takenText;
    const char* freeText;
    bool freeEnabled;
};

// The wording follows the scene, but the free seat's button also depends on the preset: in flight
// it needs showAllSeats, while the build scene enables it without.
TEST_F(CrewRowsTest, EachSeatHasARowWhoseButtonFitsTheSceneAndTheSeat) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada", 1.0, 0.0f);
    const SeatRowCase cases[] = {
        {"build scene", true, false, "Remove", "Assign", true},
        {"flight", false, false, "Exit", "Board", false},
        {"flight, every seat asked for", false, true, "Exit", "Board", true},
    };
    for (const SeatRowCase& c : cases) {
        BuildManager* build =
            c.inBuild ? engine::SceneObject::Create("Build")->AddComponent<TestBuildManager>() : nullptr;
        // A copy, so setting showAllSeats below leaves the shared presets alone.
        PartDrawSettings settings = c.inBuild ? PartDrawSettings::Build : PartDrawSettings::World;
        settings.showAllSeats = c.showAllSeats;
        Open(settings);
        EXPECT_EQ(CountText(), "Crew: 1 / 2") << c.name;
        const auto rows = SeatRows();
        ASSERT_EQ(rows.size(), 2u) << c.name;
        EXPECT_EQ(StatsMenuBuilder::Text(rows[0], "Label Text"), "Ada") << c.name;
        EXPECT_EQ(StatsMenuBuilder::Text(rows[1], "Label Text"), "") << c.name;
        EXPECT_EQ(ButtonText(rows[0]), c.takenText) << c.name;
        EXPECT_EQ(ButtonText(rows[1]), c.freeText) << c.name;
        EXPECT_TRUE(ButtonOf(rows[0])->isEnabled) << c.name;
        EXPECT_EQ(ButtonOf(rows[1])->isEnabled, c.freeEnabled) << c.name;
        // The menu closes while the settings copy is still alive. Then the build manager has to
        // go, or the flight cases would still count as the build scene.
        menu->Close();
        if (build) engine::DestroyImmediate(build->sceneObject());
    }
}

// Ada is seated, yet the text is 2 and not 1 / 2: the picker gives the number of seats without
// saying who is in them.
TEST_F(CrewRowsTest, ThePickerCountsSeatsOnlyAndListsNone) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada", 1.0, 0.0f);
    Open(PartDrawSettings::PickGrid);
    EXPECT_EQ(CountText(), "Crew: 2");
    EXPECT_TRUE(SeatRows().empty());
}

// Seating Bo while the menu is open must change count, name and button without another Open. Rows
// are fetched afresh for each check, so it does not matter whether the menu updates or replaces
// them.
TEST_F(CrewRowsTest, RowsFollowASeatsNameWhileOpen) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    crew->Initialize();
    Open(PartDrawSettings::World);
    EXPECT_EQ(CountText(), "Crew: 0 / 2");
    crew->SetAstronaut(crew->seats[1], "Bo", 1.0, 0.0f);
    EXPECT_EQ(CountText(), "Crew: 1 / 2");
    EXPECT_EQ(StatsMenuBuilder::Text(SeatRows()[1], "Label Text"), "Bo");
    EXPECT_EQ(ButtonText(SeatRows()[1]), "Exit");
    menu->Close();
    crew->ClearAstronaut(crew->seats[1]);  // no row left listening
    EXPECT_FALSE(crew->HasCrew());
}

// The same button has two outcomes, chosen by whether the seat is taken: seat 0 is emptied without
// opening the astronaut menu, seat 1 is handed to that menu to be filled.
TEST_F(CrewRowsTest, InTheBuildSceneAButtonClearsATakenSeatOrPicksAnAstronautForAFreeOne) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    engine::SceneObject::Create("Build")->AddComponent<TestBuildManager>();
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada", 1.0, 0.0f);
    auto* astronauts = engine::SceneObject::Create("Astronaut Menu")->AddComponent<AstronautMenu>();
    Open(PartDrawSettings::Build);
    ButtonOf(SeatRows()[0])->onClick.Invoke(InputEndData{});
    EXPECT_FALSE(crew->seats[0].HasAstronaut());
    EXPECT_EQ(ButtonText(SeatRows()[0]), "Assign");
    EXPECT_EQ(astronauts->seat(), nullptr);
    ButtonOf(SeatRows()[1])->onClick.Invoke(InputEndData{});
    EXPECT_EQ(astronauts->seat(), &crew->seats[1]) << "the menu opens to fill that seat";
}

// The popup closes even though nobody boards. With showAllSeats off a free seat's button is
// disabled in flight, but onClick is invoked directly here, so the handler runs anyway.
TEST_F(CrewRowsTest, InFlightAButtonClosesThePopup) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<RecordingPopup>();
    crew->Initialize();
    Open(PartDrawSettings::World);
    ButtonOf(SeatRows()[1])->onClick.Invoke(InputEndData{});  // boarding with no astronaut: nothing
    EXPECT_EQ(popup->closes, 1);
    EXPECT_FALSE(crew->HasCrew());
}

// OpenPartMenu(true) writes showAllSeats into the shared World preset and OpenPartMenu_Seats does
// not clear it again. The Build preset is a separate object and stays as it was.
TEST_F(CrewModuleTest, ThePartMenuOpensWithTheScenesPresetAndRemembersEverySeatOnceAsked) {
    const BuildFeatureFlags::ScopedOverride astronautsOn(BuildFeatureFlags::DisableAstronauts, false);
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<RecordingPopup>();
    crew->Initialize();
    crew->OpenPartMenu_Seats();
    ASSERT_EQ(popup->opens, 1);
    EXPECT_EQ(popup->parts, std::vector<Part*>{part});
    EXPECT_EQ(popup->settings, &PartDrawSettings::World);
    EXPECT_FALSE(popup->scaleWithBuildCamera);
    EXPECT_FALSE(PartDrawSettings::World.showAllSeats);
    crew->OpenPartMenu(true);
    EXPECT_TRUE(PartDrawSettings::World.showAllSeats);
    crew->OpenPartMenu_Seats();
    EXPECT_TRUE(PartDrawSettings::World.showAllSeats) << "the shared preset keeps it";

    // Adding the manager halfway switches the same module to the build scene: the next call picks
    // the other preset and asks for scaling with the build camera.
    engine::SceneObject::Create("Build")->AddComponent<TestBuildManager>();
    crew->OpenPartMenu_Seats();
    EXPECT_EQ(popup->settings, &PartDrawSettings::Build);
    EXPECT_TRUE(popup->scaleWithBuildCamera);
    EXPECT_FALSE(PartDrawSettings::Build.showAllSeats);
}

// The popup is in the scene and would count an opening, so zero shows that the call stopped before
// reaching it.
TEST_F(CrewModuleTest, WithAstronautsOffTheSeatsMenuDoesNotOpen) {
    auto* popup = engine::SceneObject::Create("Popup")->AddComponent<RecordingPopup>();
    crew->Initialize();
    crew->OpenPartMenu_Seats();
    EXPECT_EQ(popup->opens, 0);
}

// Ada is on board when the capsule is destroyed in flight, so she leaves crew_World and is marked
// dead. Bo was never seated and shows that the rest of the roster is untouched. The roster sits on
// its own object and survives the destroy.
TEST_F(CrewModuleTest, ACrewLostWithItsVehicleInFlightIsDead) {
    engine::SceneObject::Create("Flight")->AddComponent<TestGameManager>();
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada", 1.0, 0.0f);
    engine::DestroyImmediate(crew->sceneObject());
    EXPECT_TRUE(roster->state.crew_World.empty());
    EXPECT_FALSE(roster->GetAstronautByName("Ada")->alive);
    EXPECT_TRUE(roster->GetAstronautByName("Bo")->alive);
}

// Differs from the test before by one call: EmptySeats ahead of the destroy leaves nobody on board
// to lose. The order matters, since destroying first would kill Ada.
TEST_F(CrewModuleTest, EmptyingSeatsLeavesTheRosterAlive) {
    engine::SceneObject::Create("Flight")->AddComponent<TestGameManager>();
    crew->Initialize();
    crew->SetAstronaut(crew->seats[0], "Ada", 1.0, 0.0f);
    crew->EmptySeats();
    engine::DestroyImmediate(crew->sceneObject());
    EXPECT_TRUE(roster->GetAstronautByName("Ada")->alive);
}

}  // namespace
}  // namespace Tavo
