// Ending a mission: which vehicle gets which question, the mission log built from the world's branches,
// what it pays and records, and when it asks for a rating.
#include "src/world/scene/EndMissionMenu.h"

#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/ui/menus/MenuTestScene.h"
#include "tests/world/RocketRig.h"
#include "tests/world/WorldSceneFixture.h"
#include "tests/world/scene/FlightRecords.h"

#include "src/app/Base.h"
#include "src/stats/BranchManager.h"
#include "src/career/CareerManager.h"
#include "src/career/challenges/Challenge.h"
#include "src/logs/LogEventTracker.h"
#include "tests/parts/ListeningRevertMenu.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/StoreLink.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/DestructionReason.h"
#include "src/parts/Part.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLocation.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/logs/LogsModule.h"
#include "src/world_base/SolarSystemLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::EndMissionMenu;

// Answers the career question from a plain field, so a test can switch it inside a loop. Career is
// the default, and the tests of payment rely on that.
class StandInWorld : public WorldBaseManager {
public:
    bool career = true;
    bool IsCareer() const override { return career; }
};

// Notes each payment and then lets the base class book it. Tests can so check the number of calls,
// which shows whether a mission was paid twice, as well as the resulting funds.
class PayingCareer : public CareerManager {
public:
    std::vector<double> paid;
    void RewardFunds(double amount) override {
        paid.push_back(amount);
        CareerManager::RewardFunds(amount);
    }
};

using testing::HeightRecord;
using testing::Records;

// A parent of -1 means none. The branch's own number is not passed in: it is the key under which a
// test stores the branch, and the key that other branches name as their parent.
Branch MakeBranch(int parentA, int parentB, double startTime, Records records) {
    return testing::Segment(parentA, parentB, startTime, std::move(records));
}

Records Joined(const std::vector<Records>& parts) {
    Records all;
    for (const Records& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The entries as marks: a height milestone by its metres, a docking as "joined", the safe return as
// "home", anything else by its text.
std::vector<std::string> Marks(const std::vector<LogEventTracker::Entry>& entries) {
    // Order and duplicates are kept, so comparing with a list such as 1, 2, joined, home also
    // checks that no entry was repeated.
    std::vector<std::string> marks;
    for (const LogEventTracker::Entry& entry : entries) {
        if (entry.id.type == LogType::Height)
            marks.push_back(std::to_string(entry.id.value));
        else if (entry.id.type == LogType::Dock)
            marks.push_back("joined");
        else if (entry.id.type == LogType::Null)
            marks.push_back("home");
        else
            marks.push_back(entry.text);
    }
    return marks;
}

struct LogRow {
    std::string left, right;
    friend bool operator==(const LogRow&, const LogRow&) = default;
};

// Lets the test framework print a row when a comparison fails; it is found because it shares
// LogRow's namespace.
std::ostream& operator<<(std::ostream& out, const LogRow& row) {
    return out << "{" << row.left << " | " << row.right << "}";
}

// The menu as the window template wires it, built by hand, over the world side of a flight scene with the
// shared dialogs, a stand-in world, its branches, a career that lists what it paid, a rocket resting on
// the space centre's planet and a data folder of its own.
class EndMissionMenuTest : public testing::MenuTestScene, public testing::TestWorld {
protected:
    void SetUp() override {
        engine::Display::SetSize(800, 600);
        engine::UIFields::Register();
        BuildScreens(driver);
        BuildMenus();
        BuildScene();

        auto* loaderObject = engine::SceneObject::Create("Planets");
        loaderObject->SetActive(false);  // lends its planet list only
        auto* loader = loaderObject->AddComponent<SolarSystemLoader>();
        // The loader lists the very Planet objects the rocket is placed on, under the same names,
        // so a planet looked up by name and one taken from a location are the same object.
        for (const auto& [name, planet] : system().byName) loader->planets.Set(name, planet);
        Base::planetLoader = loader;

        auto* managers = engine::SceneObject::Create("Managers");
        world = managers->AddComponent<StandInWorld>();
        Base::worldBase = world;
        branches = managers->AddComponent<BranchManager>();
        career = managers->AddComponent<PayingCareer>();
        revert = managers->AddComponent<testing::ListeningRevertMenu>();
        // Collects the reason given for each destroyed rocket, so a test can check both that an
        // ending destroyed it and that it happened once.
        revert->heard = [this](Rocket&, DestructionReason reason) { destroyed.push_back(reason); };

        // The store hook is a global, so the old value is kept in `store` and put back in
        // TearDown. The replacement notes the quit argument and opens no page.
        store = StoreLink::OpenStorePage;
        StoreLink::OpenStorePage = [this](bool quit) { storeOpened.push_back(quit); };

        BuildMenu();
        NewRocket();
        driver.Step();
    }

    // A controllable rocket resting on Earth as the player, recording on no branch yet.
    void NewRocket() {
        // Replaces rig, rocket and recorder together, so a test can call this again after an
        // ending has destroyed the previous rocket. Pointers taken from the old rig must not be
        // used afterwards.
        rig = testing::RocketRig::Make();
        rocket = rig.rocket;
        recorder = rig.rocket->sceneObject()->AddComponent<StatsRecorder>();
        rig.rocket->stats = recorder;
        auto* map = engine::SceneObject::Create("Rocket Map")->AddComponent<MapRocket>();
        map->rocket = rig.rocket;
        rig.rocket->mapPlayer = map;
        // Location and control are set before the rocket becomes the player, so anything that
        // reacts to the player value meets a rocket that already has its place, recorder and map.
        PlaceOnEarth(0.0);
        rig.rocket->hasControl.SetValue(true);
        controller->player.SetValue(rig.rocket);
        rig.rocket->isPlayer.SetValue(true);
    }

    // Undoes the changes to statics, which would otherwise leave later tests with pointers into
    // this scene and a lambda that refers to this fixture. The base teardown comes last.
    void TearDown() override {
        StoreLink::OpenStorePage = store;
        Base::planetLoader = nullptr;
        Base::worldBase = nullptr;
        engine::Display::Reset();
        MenuTestScene::TearDown();
    }

    // Puts label and adapter on one object because the tests read both: titles, buttons and log
    // rows through the adapter, challenge rows through the label.
    static engine::SceneObject* Text(const char* name, engine::SceneObject* parent) {
        engine::SceneObject* o = testing::MakeUI(name, parent);
        o->AddComponent<engine::TextLabel>();
        o->AddComponent<TextAdapter>();
        return o;
    }

    // The root stays inactive until the last line, so the component becomes active with its
    // references already set. Both row templates are children of the holders they fill, which is
    // why a holder without rows still has one child.
    void BuildMenu() {
        engine::SceneObject* root = testing::MakeUI("End Mission Menu", nullptr);
        root->SetActive(false);
        menu = root->AddComponent<EndMissionMenu>();
        menu->menuHolder = testing::MakeUI("Holder", root);
        engine::SceneObject* holder = menu->menuHolder.Get();
        menu->titleText = Text("Title", holder)->GetComponent<TextAdapter>();
        menu->challengesMenu = testing::MakeUI("Challenges", holder);
        menu->logMenu = testing::MakeUI("Log", holder);
        menu->challengeHolder = testing::MakeUI("Content", menu->challengesMenu.Get())->transform();
        // Child order matters: Frame is child 0 and Text child 1, and ChallengeRows reads the
        // title by that index.
        engine::SceneObject* challengeRow =
            testing::MakeUI("Challenge Row", menu->challengeHolder->sceneObject());
        testing::MakeUI("Icon", testing::MakeUI("Holder", testing::MakeUI("Frame", challengeRow)))
            ->AddComponent<engine::Image>();
        // The title and the gap under it are sized from the row's text: 65 and 15 beside 50.
        Text("Text", challengeRow)->GetComponent<engine::TextLabel>()->SetFontSize(50);
        Text("Difficulty", challengeRow);
        menu->challengeRowTemplate = challengeRow;
        menu->noNewChallengesText = Text("None", menu->challengesMenu.Get());
        menu->logHolder = testing::MakeUI("Content", menu->logMenu.Get())->transform();
        // Left is made before Right, because LogRows takes the first adapter as the left text and
        // the second as the right one.
        engine::SceneObject* row = testing::MakeUI("Log Row", menu->logHolder->sceneObject());
        Text("Left", row);
        Text("Right", row);
        menu->logRowTemplate = row;
        menu->backButtonText = Text("Back", holder)->GetComponent<TextAdapter>();
        menu->nextButtonText = Text("Next", holder)->GetComponent<TextAdapter>();
        root->SetActive(true);
    }

    // Puts the rocket 10 above the planet's radius with its speed sideways. The tests use 0 for a
    // vehicle that can be recovered and 50 for one that can only be destroyed.
    void PlaceOnEarth(double speed) {
        Planet& earth = system()["Earth"];
        rig.location->SetValue(Location(&earth, {0, earth.Radius() + 10}, {speed, 0}));
    }

    // A capsule part on the rocket, with one astronaut seated when `crewed`.
    void AddCapsule(bool crewed) {
        engine::SceneObject* capsule = engine::SceneObject::Create("Capsule", rig.holder->transform());
        Part* part = capsule->AddComponent<Part>();
        auto* crew = capsule->AddComponent<CrewModule>();
        crew->seats.resize(1);
        // The name is written straight into the seat, without a roster or a call to Initialize, so
        // the seat's own value alone says whether someone is aboard.
        if (crewed) crew->seats[0].astronaut.SetValue(std::string("Ada"));
        rig.holder->SetParts({part});
    }

    // Reads the menu's own list and not the holder's children, so the template is left out. A row
    // with fewer than two texts makes at() throw instead of reading past the end.
    std::vector<LogRow> LogRows() const {
        std::vector<LogRow> rows;
        for (const engine::Ref<engine::SceneObject>& row : menu->logRows) {
            const std::vector<TextAdapter*> texts = row->GetComponentsInChildren<TextAdapter>(true);
            rows.push_back({texts.at(0)->Text(), texts.at(1)->Text()});
        }
        return rows;
    }
    std::vector<std::string> ChallengeRows() const {
        std::vector<std::string> rows;
        for (const engine::Ref<engine::SceneObject>& row : menu->challengeRows)
            rows.push_back(row->transform()->GetChild(1)->GetComponent<engine::TextLabel>()->text());
        return rows;
    }
    // The labels of the buttons of the dialog on top (options menu), in order.
    std::vector<std::string> DialogButtons() const {
        std::vector<std::string> labels;
        // An empty result means the options dialog is not on top, so comparing with a list of
        // labels also checks that the dialog is open.
        if (screens->CurrentScreen() != options) return labels;
        for (Button* button : Buttons()) labels.push_back(testing::LabelOf(button));
        return labels;
    }
    void Press(const std::string& label) {
        for (Button* button : Buttons())
            if (testing::LabelOf(button) == label) {
                // Returns right after the click, since the handler may close the dialog and with
                // it the buttons this loop walks over. A label that is not found fails the test
                // without stopping it.
                button->onClick.Invoke(InputEndData{});
                return;
            }
        ADD_FAILURE() << "no button " << label;
    }
    // Goes to the current recorder, so a later NewRocket leaves the challenge behind. The id
    // doubles as the title, which is the text the rows show.
    void AddChallenge(const std::string& id) {
        auto challenge = std::make_shared<Challenge>();
        challenge->id = id;
        challenge->title = [id] { return id; };
        recorder->challengeRecorder.completed.push_back(challenge);
    }
    // Taken out of the world (it is destroyed at the frame's end).
    bool RocketGone() const { return !rocket || !rocket->sceneObject()->activeSelf(); }
    // Whether the dialog on top shows the text.
    bool DialogShows(const std::string& text) const {
        for (const engine::TextLabel* label :
             options->sceneObject()->GetComponentsInChildren<engine::TextLabel>())
            if (label->text() == text) return true;
        return false;
    }
    static bool Marker(const char* name) { return FileLocations::GetMarkerFile(name).FileExists(); }
    // A recovery whose history holds the events, up to the press that completes it.
    void FinishFlight(Records records) {
        // Branch 0 is overwritten on each call. Two presses are needed because a recovery starts
        // on the challenges page: the first moves on to the log, the second completes. The rocket
        // must therefore be at rest on Earth.
        branches->branches[0] = MakeBranch(-1, -1, 0, std::move(records));
        recorder->branch = 0;
        menu->OpenEndMissionMenu(rig.rocket);
        menu->OnNextButton();
        menu->OnNextButton();
    }
    // The run counted as the app's `session`th start in the data folder.
    void CountAsSession(int session) {
        // The file holds the number of starts before this one, so session 2 writes 1. The
        // temporary stream closes at the end of its statement, which puts the number on disk
        // before the test goes on.
        const std::filesystem::path file = data.path() / ".device" / "app_starts.txt";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << session - 1;
    }

    // Declared ahead of the driver, so the data folder exists before the engine is built and until
    // after it is destroyed.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver{0.02f};
    StandInWorld* world = nullptr;
    BranchManager* branches = nullptr;
    PayingCareer* career = nullptr;
    testing::ListeningRevertMenu* revert = nullptr;
    EndMissionMenu* menu = nullptr;
    testing::RocketRig rig;
    // Becomes null when the rocket is destroyed, which RocketGone relies on; a plain pointer could
    // not tell.
    engine::Ref<Rocket> rocket;
    StatsRecorder* recorder = nullptr;
    std::vector<DestructionReason> destroyed;
    std::vector<bool> storeOpened;

    decltype(StoreLink::OpenStorePage) store;
};

// --- the log page ------------------------------------------------------------------------------------

TEST_F(EndMissionMenuTest, TheLogShowsNewEntriesWhiteWithTheirRewardAndKnownOnesHalfTransparent) {
    // The world already knows 1000 m, and 5 km occurs twice in this flight. In career only the
    // first 5 km row is new: the second one fades because the row above has already claimed it.
    branches->branches[0] =
        MakeBranch(-1, -1, 0.0, {HeightRecord(1000), HeightRecord(5000), HeightRecord(5000)});
    branches->completeLogs.insert({LogType::Height, 1000, std::nullopt});
    recorder->branch = 0;
    const std::string white = "<color=white>";
    const std::string faded = "<color=#ffffff80>";
    const std::string end = "</color>";
    struct Case {
        bool career;
        bool recover;
        std::vector<LogRow> rows;
    };
    // Outside career nothing fades and the right column is empty. In career a recovery prices the
    // entries and adds a total row. An ending without recovery keeps the same fading, but puts a
    // dash in place of each reward and has no total.
    const Case cases[] = {
        {false,
         true,
         {{white + "- Reached 1000m altitude" + end, ""},
          {white + "- Reached 5km altitude" + end, ""},
          {white + "- Reached 5km altitude" + end, ""},
          {white + "- Safely returned to the Earth" + end, ""}}},
        {true,
         true,
         {{faded + "- Reached 1000m altitude" + end, faded + "$0" + end},
          {white + "- Reached 5km altitude" + end, white + "$10,000,000" + end},
          {faded + "- Reached 5km altitude" + end, faded + "$0" + end},
          {white + "- Safely returned to the Earth" + end, white + "$0" + end},
          {"", "\nTotal funds:\n$10,000,000"}}},
        {true,
         false,
         {{faded + "- Reached 1000m altitude" + end, faded + "-" + end},
          {white + "- Reached 5km altitude" + end, white + "-" + end},
          {faded + "- Reached 5km altitude" + end, faded + "-" + end},
          {white + "- Safely returned to the Earth" + end, white + "-" + end}}},
    };
    for (const Case& c : cases) {
        world->career = c.career;
        // Speed 50 turns the same rocket into one that cannot be recovered, which drops the
        // rewards and opens the menu on the log page.
        PlaceOnEarth(c.recover ? 0.0 : 50.0);
        menu->OpenEndMissionMenu(rig.rocket);
        ASSERT_TRUE(menu->IsCurrent()) << c.career << c.recover;
        EXPECT_EQ(LogRows(), c.rows) << "career " << c.career << ", recover " << c.recover;
        EXPECT_EQ(menu->OnChallengesPage(), c.recover) << "a recovery shows its challenges first";
        menu->Close();
        EXPECT_FALSE(menu->menuHolder->activeSelf());
    }
    EXPECT_TRUE(career->paid.empty()) << "showing pays nothing";
}

// A recovery has two pages, and Back on the second returns to the first. Destroying has the log
// page alone, so there Back cancels. The button texts have to follow, since the same two buttons
// serve both cases.
TEST_F(EndMissionMenuTest, PagesTitlesAndButtonsFollowTheRecovery) {
    const auto expectPage = [this](bool challenges, const char* title, const char* back, const char* next) {
        EXPECT_EQ(menu->OnChallengesPage(), challenges);
        EXPECT_EQ(menu->titleText->Text(), title);
        EXPECT_EQ(menu->challengesMenu->activeSelf(), challenges);
        EXPECT_EQ(menu->logMenu->activeSelf(), !challenges);
        EXPECT_EQ(menu->backButtonText->Text(), back);
        EXPECT_EQ(menu->nextButtonText->Text(), next);
    };
    // No branch means no flight history, so the pages shown here depend only on the vehicle and
    // its place.
    recorder->branch = -1;
    menu->OpenEndMissionMenu(rig.rocket);
    EXPECT_TRUE(menu->menuHolder->activeSelf());
    expectPage(true, "Completed Challenges:", "Cancel", "Continue");
    menu->OnNextButton();
    expectPage(false, "Mission Log:", "Back", "Recover");
    menu->OnBackButton();
    expectPage(true, "Completed Challenges:", "Cancel", "Continue");
    menu->OnBackButton();
    EXPECT_FALSE(menu->IsCurrent()) << "back on the first page cancels";

    // Destroying: the log page alone, and back cancels.
    PlaceOnEarth(50.0);
    menu->OpenEndMissionMenu(rig.rocket);
    expectPage(false, "Mission Log:", "Cancel", "Destroy");
    menu->OnBackButton();
    EXPECT_FALSE(menu->IsCurrent());
    EXPECT_FALSE(RocketGone());
}

// Challenges are matched by id against the world's completeChallenges. Orbit_1 is in that set from
// the start, so Liftoff_0 alone gets a row; once its id is added too, the page has none.
TEST_F(EndMissionMenuTest, TheChallengesPageListsOnlyChallengesNewToTheWorld) {
    AddChallenge("Liftoff_0");
    AddChallenge("Orbit_1");
    branches->completeChallenges.insert("Orbit_1");
    menu->OpenEndMissionMenu(rig.rocket);
    EXPECT_EQ(ChallengeRows(), std::vector<std::string>{"<size=65>Liftoff_0</size><size=15>\n\n</size>"});
    EXPECT_FALSE(menu->noNewChallengesText->activeSelf());
    menu->Close();

    // Shown again: the old rows go first, and with nothing new the "none" text shows.
    branches->completeChallenges.insert("Liftoff_0");
    menu->OpenEndMissionMenu(rig.rocket);
    EXPECT_TRUE(ChallengeRows().empty());
    EXPECT_EQ(menu->challengeHolder->childCount(), 1u) << "only the hidden template is left";
    EXPECT_TRUE(menu->noNewChallengesText->activeSelf());
}

// --- the mission log over the branch tree --------------------------------------------------------------

TEST_F(EndMissionMenuTest, TheMissionLogFollowsSplitsAndDocks) {
    // `branches` is the world's whole map and `from` the branch the vehicle ends on. The log is
    // found by following parents back from there and is written with the oldest history first.
    struct Case {
        const char* name;
        std::map<int, Branch> branches;
        int from;
        std::vector<std::string> marks;
    };
    // In the split, 1 and 2 both come from 0: the first parent of 3 gives marks 1 and 2, and the
    // second adds only 3, as 0 has been read already. In the dock of two launches, the first
    // parent started at 7 and the second at 2, so the second one's history leads. In the boarding
    // case 3 has two parents as well, but branch 2 begins with LeftCapsule and no docking is
    // written.
    const Case cases[] = {
        {"a single branch", {{0, MakeBranch(-1, -1, 0, {HeightRecord(1)})}}, 0, {"1", "home"}},
        {"a split: the other side does not repeat the common history",
         {{0, MakeBranch(-1, -1, 0, {HeightRecord(1)})},
          {1, MakeBranch(0, -1, 5, {HeightRecord(2)})},
          {2, MakeBranch(0, -1, 5, {HeightRecord(3)})},
          {3, MakeBranch(1, 2, 9, {HeightRecord(4)})}},
         3,
         {"1", "2", "3", "joined", "4", "home"}},
        {"a dock of two launches: the older history first",
         {{0, MakeBranch(-1, -1, 7, {HeightRecord(7)})},
          {1, MakeBranch(-1, -1, 2, {HeightRecord(2)})},
          {2, MakeBranch(0, 1, 9, {HeightRecord(9)})}},
         2,
         {"2", "7", "joined", "9", "home"}},
        {"an astronaut boarding is no docking",
         {{0, MakeBranch(-1, -1, 0, {HeightRecord(1)})},
          {1, MakeBranch(0, -1, 5, {})},
          {2, MakeBranch(0, -1, 5, {{"LeftCapsule", "5.0", "Ada"}, HeightRecord(5)})},
          {3, MakeBranch(1, 2, 9, {})}},
         3,
         {"1", "Performed a space walk on the surface of the Earth", "5", "home"}},
    };
    for (const Case& c : cases) {
        branches->branches = c.branches;
        EXPECT_EQ(Marks(menu->GetMissionLog(c.from, rig.location->Value())), c.marks) << c.name;
    }
}

TEST_F(EndMissionMenuTest, TheDockingAndTheReturnFollowTheReplayedFlight) {
    // Docked in a low orbit of the Earth, then landed there, or ended in the Moon's sphere.
    const Records launch = {{"Landed", "1.0", "False", "90"}, {"Orbit", "2.0", "Low"}};
    // Branch 2 joins a flight that took off and reached low orbit with one that has no records, so
    // the place of the docking can only come from replaying branch 0.
    const std::map<int, Branch> docked = {
        {0, MakeBranch(-1, -1, 0, launch)}, {1, MakeBranch(-1, -1, 1, {})}, {2, MakeBranch(0, 1, 9, {})}};
    branches->branches = docked;
    std::vector<LogEventTracker::Entry> entries = menu->GetMissionLog(2, rig.location->Value());
    // There is no safe return among them, although the location passed in is at rest on Earth:
    // what counts is the state the replay ends in, which is still in orbit.
    ASSERT_EQ(entries.size(), 2u) << "take-off logs nothing, the orbit and the docking do";
    EXPECT_EQ(entries[1].text, "Docked in low Earth orbit");
    EXPECT_EQ(entries[1].id, (LogId{LogType::Dock, 1, "Earth"}));
    EXPECT_EQ(entries[1].reward, 10.0);

    // Only the merged branch's own events change from here on. A landing after the docking adds
    // the return; entering the Moon's sphere does not.
    branches->branches[2].logEvents = {{"Landed", "20.0", "True"}};
    EXPECT_EQ(Marks(menu->GetMissionLog(2, rig.location->Value())).back(), "home");
    branches->branches[2].logEvents = {{"Planet", "20.0", "Moon", "0", "0", "0"}};
    EXPECT_EQ(Marks(menu->GetMissionLog(2, rig.location->Value())).back(),
              "Entered the sphere of influence of the Moon")
        << "still flying: no safe return";
}

TEST_F(EndMissionMenuTest, BrokenBranchFilesStillGiveALog) {
    // The vehicle is on branch 4 in each case, which the loop below passes as a fixed number.
    // Reading must end at an absent or already visited branch instead of failing or running
    // forever.
    struct Case {
        const char* name;
        std::map<int, Branch> branches;
        std::vector<std::string> marks;
    };
    // In the cycle, 4 leads to 5 and 5 back to 4, where reading stops, so the record of 5 comes
    // first: 2, 1. A branch that is both of its own parents is read once and logs no docking. In
    // the last case, 2 has already been read through 3, so the second parent adds no entries, yet
    // the docking itself is logged: 1, 2, joined, 3.
    const Case cases[] = {
        {"a parent missing from the file counts as none",
         {{4, MakeBranch(9, -1, 0, {HeightRecord(1)})}},
         {"1", "home"}},
        {"a second parent missing: no merge",
         {{3, MakeBranch(-1, -1, 0, {HeightRecord(1)})}, {4, MakeBranch(3, 12, 1, {HeightRecord(2)})}},
         {"1", "2", "home"}},
        {"a two-branch cycle",
         {{4, MakeBranch(5, -1, 0, {HeightRecord(1)})}, {5, MakeBranch(4, -1, 0, {HeightRecord(2)})}},
         {"2", "1", "home"}},
        {"its own parent", {{4, MakeBranch(4, 4, 0, {HeightRecord(1)})}}, {"1", "home"}},
        {"a merge of a branch with its own ancestor",
         {{2, MakeBranch(-1, -1, 0, {HeightRecord(1)})},
          {3, MakeBranch(2, -1, 1, {HeightRecord(2)})},
          {4, MakeBranch(3, 2, 2, {HeightRecord(3)})}},
         {"1", "2", "joined", "3", "home"}},
    };
    for (const Case& c : cases) {
        branches->branches = c.branches;
        EXPECT_EQ(Marks(menu->GetMissionLog(4, rig.location->Value())), c.marks) << c.name;
    }

    // The menu itself opens over a cycle and pays what it shows.
    branches->branches = cases[2].branches;
    // Branch 4 belongs to the cycle, which is picked from the table by its index 2, so a case
    // inserted before it would change what is opened here.
    recorder->branch = 4;
    menu->OpenEndMissionMenu(rig.rocket);
    EXPECT_EQ(LogRows().size(), 4u) << "two entries, the recovery and the total";
}

// --- what ending pays and records ----------------------------------------------------------------------

TEST_F(EndMissionMenuTest, AReentryCountsOnlyWhenHotterAndReplacesTheCoolerOne) {
    // A reentry competes only with the stored one for the same planet. 900 beats 400; 400 loses to
    // 900 and also to an equal 400; a record from Earth says nothing about the Moon. A stored
    // height log is no reentry and does not get in the way.
    const LogId hot{LogType::Reentry, 900, "Earth"};
    const LogId cool{LogType::Reentry, 400, "Earth"};
    const LogId elsewhere{LogType::Reentry, 400, "Moon"};
    struct Case {
        std::set<LogId> logs;
        LogId log;
        bool isNew;
    };
    const Case cases[] = {
        {{}, cool, true},      {{cool}, hot, true},      {{hot}, cool, false},
        {{cool}, cool, false}, {{hot}, elsewhere, true}, {{{LogType::Height, 1000, std::nullopt}}, hot, true},
    };
    // The failure message dereferences the planet, so a log added to this table needs to have one.
    for (const Case& c : cases)
        EXPECT_EQ(EndMissionMenu::IsNewLog(c.logs, c.log), c.isNew) << c.log.value << " " << *c.log.planet;

    const LogId stored{LogType::Reentry, 600, "Earth"};
    struct Ending {
        int temperature;
        bool counts;
        std::set<LogId> after;
    };
    // With 600 stored, 900 must take its place and not stand beside it, so the set keeps a single
    // entry. 400 leaves the set as it was, and its row is shown half transparent.
    const Ending endings[] = {
        {900, true, {{LogType::Reentry, 900, "Earth"}}},  // hotter: counts and replaces
        {400, false, {stored}},                           // cooler: neither
    };
    for (const Ending& e : endings) {
        // Each round ends by destroying its rocket, so the next needs a new one, and the recorded
        // logs are set back to the one stored entry.
        NewRocket();
        branches->completeLogs = {stored};
        branches->branches[0] = MakeBranch(-1, -1, 0, {{"Reentry", "1.0", std::to_string(e.temperature)}});
        recorder->branch = 0;
        menu->OpenEndMissionMenu(rig.rocket);
        ASSERT_FALSE(LogRows().empty());
        EXPECT_EQ(LogRows().front().left, std::string(e.counts ? "<color=white>" : "<color=#ffffff80>") +
                                              "- Reentered Earth's atmosphere, max temperature " +
                                              std::to_string(e.temperature) + "°C</color>");
        menu->OnNextButton();
        menu->OnNextButton();
        // The ending waits for a choice in the next-step dialog; without this press the recorded
        // logs would not change.
        Press("Close");
        EXPECT_EQ(branches->completeLogs, e.after) << e.temperature;
    }
}

// Both entries are paid in one sum of 70: the 1000 m record brings 10, as the crewed rocket on the
// pad further down shows, and the orbit the other 60. The challenge is recorded too, but adds no
// money here.
TEST_F(EndMissionMenuTest, RecoveringPaysOnceRecordsTheLogsAndChallengesAndDestroysTheRocket) {
    branches->branches[0] = MakeBranch(-1, -1, 0, {HeightRecord(1000), {"Orbit", "2.0", "Low"}});
    recorder->branch = 0;
    AddChallenge("Liftoff_0");
    menu->OpenEndMissionMenu(rig.rocket);
    menu->OnNextButton();
    menu->OnNextButton();
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}));
    EXPECT_TRUE(career->paid.empty()) << "nothing before a choice";
    Press("Close");
    EXPECT_EQ(career->paid, std::vector<double>{70.0});
    EXPECT_EQ(career->state->funds, 70.0);
    EXPECT_EQ(branches->completeLogs,
              (std::set<LogId>{{LogType::Height, 1000, std::nullopt}, {LogType::Orbit, 0, "Earth"}}))
        << "the recovery entry is never recorded";
    EXPECT_EQ(branches->completeChallenges, std::set<std::string>{"Liftoff_0"});
    EXPECT_EQ(destroyed, std::vector<DestructionReason>{DestructionReason::Intentional});
    EXPECT_TRUE(RocketGone());
    EXPECT_FALSE(menu->player);
    EXPECT_EQ(screens->CurrentScreen(), base) << "Close closes the whole stack";

    // The first ending has cleared the menu's player, so both calls must find nothing left to end;
    // otherwise one flight could be paid again.
    menu->Complete();
    menu->EndMissionThen(nullptr);
    EXPECT_EQ(career->paid.size(), 1u) << "paid once";
}

// This rocket keeps its control, so it gets the usual pages and not the debris question. Nobody is
// flying it, so there is nothing to choose next and the second press finishes directly. The
// recorder is on no branch, which is why the number of payments is checked and not an amount.
TEST_F(EndMissionMenuTest, AVehicleThatIsNotThePlayerEndsAtOnceWithoutTheNextStepMenu) {
    rig.rocket->isPlayer.SetValue(false);
    menu->OpenEndMissionMenu(rig.rocket);
    menu->OnNextButton();
    menu->OnNextButton();
    EXPECT_FALSE(menu->IsCurrent());
    EXPECT_EQ(screens->CurrentScreen(), base);
    EXPECT_EQ(career->paid.size(), 1u) << "recovered all the same";
    EXPECT_FALSE(menu->player);
}

// Debris here is a rocket without control that is not the player. It gets a question instead of
// the pages. The speed decides whether the question speaks of recovering or destroying.
TEST_F(EndMissionMenuTest, DebrisAsksFirstAndPaysNothing) {
    rig.rocket->hasControl.SetValue(false);
    rig.rocket->isPlayer.SetValue(false);
    branches->branches[0] = MakeBranch(-1, -1, 0, {HeightRecord(1000)});
    recorder->branch = 0;
    struct Case {
        double speed;
        const char* title;
        const char* end;
    };
    const Case cases[] = {{0.0, "Recover debris?", "Recover Debris"},
                          {50.0, "Destroy debris?", "Destroy Debris"}};
    for (const Case& c : cases) {
        PlaceOnEarth(c.speed);
        menu->OpenEndMissionMenu(rig.rocket);
        EXPECT_EQ(DialogButtons(), (std::vector<std::string>{c.end, "View Flight Log", "Cancel"}));
        EXPECT_TRUE(DialogShows(c.title)) << c.title;
        Press("Cancel");
        EXPECT_EQ(screens->CurrentScreen(), base);

        // Opened a second time because Cancel closed the question without ending anything. The log
        // reached from the dialog is a single page whose button repeats the dialog's wording, and
        // Back leaves the rocket in place for the next case.
        menu->OpenEndMissionMenu(rig.rocket);
        Press("View Flight Log");
        ASSERT_TRUE(menu->IsCurrent());
        EXPECT_FALSE(menu->OnChallengesPage());
        EXPECT_EQ(menu->nextButtonText->Text(), c.end);
        EXPECT_EQ(LogRows().front().right, "<color=white>-</color>") << "not paid, so no reward shown";
        menu->OnBackButton();
        EXPECT_FALSE(RocketGone());
    }

    // The rocket still has speed 50 from the last case, so the question offers Destroy. The flight
    // does hold a 1000 m record, so the empty lists below show that debris neither pays nor
    // records it.
    menu->OpenEndMissionMenu(rig.rocket);
    Press("Destroy Debris");
    EXPECT_TRUE(RocketGone());
    EXPECT_EQ(destroyed, std::vector<DestructionReason>{DestructionReason::Intentional});
    EXPECT_TRUE(career->paid.empty());
    EXPECT_TRUE(branches->completeLogs.empty());
    EXPECT_FALSE(menu->player) << "ended";
    EXPECT_EQ(screens->CurrentScreen(), base);
}

// Three steps lead to the end: the warning, the log page alone, and the next-step choice, as this
// is the player's rocket. The crew adds only the warning; the speed of 50 is what takes away the
// recovery and with it the pay and the recorded logs.
TEST_F(EndMissionMenuTest, ACrewedRocketThatCannotBeRecoveredIsWarnedAboutAndDestroyedWithoutPay) {
    AddCapsule(true);
    PlaceOnEarth(50.0);
    rig.rocket->isPlayer.SetValue(true);
    branches->branches[0] = MakeBranch(-1, -1, 0, {HeightRecord(1000)});
    recorder->branch = 0;
    menu->OpenEndMissionMenu(rig.rocket);
    EXPECT_FALSE(menu->IsCurrent()) << "the warning comes first";
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Cancel", "Destroy"}));
    EXPECT_TRUE(DialogShows("Destroying this rocket will kill all crew on board"));
    Press("Destroy");
    ASSERT_TRUE(menu->IsCurrent());
    EXPECT_FALSE(menu->OnChallengesPage());
    EXPECT_EQ(menu->nextButtonText->Text(), "Destroy");
    menu->OnNextButton();
    Press("Close");
    EXPECT_TRUE(RocketGone());
    EXPECT_TRUE(career->paid.empty());
    EXPECT_TRUE(branches->completeLogs.empty());
    EXPECT_EQ(destroyed, std::vector<DestructionReason>{DestructionReason::Intentional});
}

// The crewed rocket again, now at speed 0. The warning needs both a crew and a vehicle that cannot
// be recovered, so the menu opens at once and the ending pays 10 for the one height record.
TEST_F(EndMissionMenuTest, ACrewedRocketOnThePadIsRecoveredWithoutTheWarning) {
    AddCapsule(true);
    branches->branches[0] = MakeBranch(-1, -1, 0, {HeightRecord(1000)});
    recorder->branch = 0;
    menu->OpenEndMissionMenu(rig.rocket);
    ASSERT_TRUE(menu->IsCurrent()) << "the crew comes home: nothing to warn about";
    EXPECT_TRUE(menu->recover);
    EXPECT_TRUE(menu->OnChallengesPage());
    menu->OnNextButton();
    EXPECT_EQ(menu->nextButtonText->Text(), "Recover");
    menu->OnNextButton();
    Press("Close");
    EXPECT_TRUE(RocketGone());
    EXPECT_EQ(career->paid, std::vector<double>{10.0});
}

// A capsule with an empty seat must not stand in the way of a recovery: the pages are the same as
// with a crew at rest.
TEST_F(EndMissionMenuTest, AnUncrewedCapsuleOnThePadIsRecovered) {
    AddCapsule(false);
    menu->OpenEndMissionMenu(rig.rocket);
    ASSERT_TRUE(menu->IsCurrent());
    EXPECT_TRUE(menu->recover);
    EXPECT_TRUE(menu->OnChallengesPage());
}

TEST_F(EndMissionMenuTest, AnAstronautIsRecoveredAtRestAtTheSpaceCentreAndOtherwiseGetsNoMenu) {
    // Asleep: only its place and recorder are asked.
    engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
    object->SetActive(false);
    auto* location = object->AddComponent<WorldLocation>();
    auto* astronaut = object->AddComponent<World::Astronaut_EVA>();
    astronaut->location = location;
    astronaut->stats = object->AddComponent<StatsRecorder>();
    struct Case {
        const char* planet;
        double speed;
        bool opens;
    };
    // At rest on the wrong planet, moving on the right one, then both conditions met. The two
    // refusals come first, so the last case also shows that they left the menu able to open.
    const Case cases[] = {{"Moon", 0.0, false}, {"Earth", 3.0, false}, {"Earth", 0.0, true}};
    for (const Case& c : cases) {
        Planet& planet = system()[c.planet];
        location->SetValue(Location(&planet, {0, planet.Radius() + 1}, {c.speed, 0}));
        menu->OpenEndMissionMenu(astronaut);
        EXPECT_EQ(menu->IsCurrent(), c.opens) << c.planet << " " << c.speed;
        EXPECT_EQ(screens->CurrentScreen() == base, !c.opens) << "no question either";
        if (!c.opens) continue;
        EXPECT_TRUE(menu->recover);
        EXPECT_TRUE(menu->OnChallengesPage());
        menu->OnNextButton();
        EXPECT_EQ(menu->nextButtonText->Text(), "Recover");
        menu->Close();
    }
}

// --- the rating question ------------------------------------------------------------------------------

TEST_F(EndMissionMenuTest, TheFirstSessionNeverAsksForARating) {
    // The flight holds all three milestones at once and still goes straight to the choices. No
    // marker may be left either, since a marker stands for a question already asked and would
    // silence a later session.
    CountAsSession(1);
    FinishFlight(Joined({testing::kReachSpace, testing::kLowEarthOrbit, testing::kMoonLanding}));
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}));
    for (const char* name : EndMissionMenu::kRateMarkers) EXPECT_FALSE(Marker(name)) << name;
}

// Marker files carry the memory from flight to flight: a milestone's marker is written when its
// question is asked, and all of them when the player rates. The flights can share one rocket
// because the stack is closed before a choice ends the mission.
TEST_F(EndMissionMenuTest, TheRatingAsksOncePerMilestoneAndNeverAfterRating) {
    CountAsSession(2);
    // The first orbit asks and leaves its marker; the next press goes on to the choices.
    FinishFlight(testing::kLowEarthOrbit);
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Cancel", "Rate"}));
    EXPECT_TRUE(Marker("Ask_Rate_1"));
    EXPECT_FALSE(Marker("Ask_Rate_0"));
    EXPECT_FALSE(Marker("Ask_Rate_2"));
    Press("Cancel");
    ASSERT_TRUE(menu->IsCurrent());
    menu->OnNextButton();
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}));
    screens->CloseStack();

    // Another orbit: asked already.
    FinishFlight(testing::kLowEarthOrbit);
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}));
    screens->CloseStack();

    // Space asks; rating opens the store page, staying in the game, and marks every milestone.
    FinishFlight(testing::kReachSpace);
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Cancel", "Rate"}));
    Press("Rate");
    EXPECT_EQ(storeOpened, std::vector<bool>{false});
    // Setting all markers also settles milestones that have not been asked about yet, which the
    // last flight relies on.
    for (const char* name : EndMissionMenu::kRateMarkers) EXPECT_TRUE(Marker(name)) << name;
    screens->CloseStack();

    // This flight adds the Moon landing, which no earlier one had, so it is the rating that keeps
    // its question from showing.
    FinishFlight(Joined({testing::kReachSpace, testing::kLowEarthOrbit, testing::kMoonLanding}));
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}))
        << "never again";
    EXPECT_TRUE(career->paid.empty()) << "nothing was ended yet";
}

}  // namespace
}  // namespace Tavo
