// The end of a mission in the flight scene as the game loads it, headless: a career world whose saved
// history has a split and a dock, its rocket recovered on the pad through the HUD's recover button, the
// challenges and the mission log, the rating question, the choices and the close.
#include "tests/game/FlightManagerScene.h"
#include "tests/parts/ListeningRevertMenu.h"
#include "tests/world/scene/FlightRecords.h"

#include "src/career/challenges/Challenge.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/StoreLink.h"
#include "src/foundation/io/FileLocations.h"
#include "src/parts/DestructionReason.h"
#include "src/world/maps/MapRocket.h"
#include "src/world/scene/EndMissionMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/hud/RecoverButton.h"
#include "src/world_base/WorldMode.h"

#include "engine/core/SceneObject.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::HeightRecord;
using testing::Segment;
using World::EndMissionMenu;

class EndMissionSceneTest : public testing::FlightManagerScene {
protected:
    void SetUp() override {
        // The game's second start on this device.
        const std::filesystem::path count = data.path() / ".device" / "app_starts.txt";
        std::filesystem::create_directories(count.parent_path());
        std::ofstream(count) << 1;
        store = StoreLink::OpenStorePage;
        StoreLink::OpenStorePage = [this](bool quit) { storeOpened.push_back(quit); };
    }
    void TearDown() override {
        StoreLink::OpenStorePage = store;
        FlightManagerScene::TearDown();
    }

    // The labels of the dialog's buttons, in order; none while the end-mission window is on top.
    static std::vector<std::string> DialogButtons() {
        std::vector<std::string> labels;
        if (EndMissionMenu::main && EndMissionMenu::main->IsCurrent()) return labels;
        for (Button* button : OptionButtons()) labels.push_back(LabelOf(button));
        return labels;
    }
    static void PressDialog(const std::string& label) {
        for (Button* button : OptionButtons())
            if (LabelOf(button) == label) {
                button->onClick.Invoke(InputEndData{});
                return;
            }
        ADD_FAILURE() << "no button " << label;
    }
    // A button of the end-mission window, pressed as a player would, a frame after it showed.
    void PressWindow(const char* name) {
        driver.Step();
        engine::SceneObject* button = EndMissionMenu::main->menuHolder->Find(std::string("Panel/") + name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<Button>()->onClick.Invoke(InputEndData{});
    }
    static std::vector<std::string> Texts(const std::vector<engine::Ref<engine::SceneObject>>& rows) {
        std::vector<std::string> texts;
        for (const engine::Ref<engine::SceneObject>& row : rows)
            for (TextAdapter* text : row->GetComponentsInChildren<TextAdapter>(true))
                texts.push_back(text->Text());
        return texts;
    }

    std::vector<bool> storeOpened;
    std::vector<DestructionReason> reasons;
    decltype(StoreLink::OpenStorePage) store;
};

TEST_F(EndMissionSceneTest, RecoveringOnThePadPaysTheNewLogsOnceAndRecordsThem) {
    settings.mode.mode = WorldMode::Mode::Career;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    WorldSave save = WorldSave::CreateNew("test");
    save.career->funds = 100;
    save.career->unlocked_Parts = {"Fuel Tank_0_0", "Probe_0_0"};  // the rocket's parts are owned
    save.state.playerAddress = "Rocket:0";
    // Launched into a low orbit, split at the stage (one half heated, the other crashed), the two halves
    // docked again and landed back at the space centre.
    save.branches = std::map<int, Branch>{
        {0, Segment(-1, -1, 0,
                    {{"Landed", "0.5", "False", "90"}, HeightRecord(1000), {"Orbit", "60.0", "Low"}})},
        {1, Segment(0, -1, 100, {{"Reentry", "120.0", "900.5"}})},
        {2, Segment(0, -1, 100, {{"Crash", "150.0", "2", "151.25"}})},
        {3, Segment(1, 2, 200, {{"Landed", "300.0", "True"}})},
    };
    save.completeLogs = {{LogType::Height, 1000, std::nullopt}};
    RocketSave rocket = RocketAt("Kestrel", {0, 0});
    rocket.branch = 3;
    save.rockets = std::make_shared<std::vector<RocketSave>>(std::vector<RocketSave>{rocket});
    cache->SaveWorldPersistent(save, false, true, false, false);
    SavingCache::WaitForSaves();
    ASSERT_NO_FATAL_FAILURE(LoadFlightScene(false));

    ASSERT_EQ(GameManager::main->rockets.size(), 1u);
    const engine::Ref<Rocket> kestrel = GameManager::main->rockets[0];
    ASSERT_TRUE(kestrel && kestrel->stats);
    EXPECT_EQ(kestrel->stats->branch, 3);
    EXPECT_TRUE(kestrel->isPlayer.Value());
    auto challenge = std::make_shared<Challenge>();
    challenge->id = "Liftoff_0";
    challenge->title = [] { return "Liftoff"; };
    kestrel->stats->challengeRecorder.completed.push_back(challenge);
    // The scene's menu hands over to one that only listens.
    auto* listener =
        engine::SceneObject::Create("Listening Revert Menu")->AddComponent<testing::ListeningRevertMenu>();
    listener->heard = [this](Rocket&, DestructionReason reason) { reasons.push_back(reason); };
    for (int i = 0; i < 600 && !MapRocket::CanRecover(*kestrel, false); ++i) driver.Step();
    ASSERT_TRUE(MapRocket::CanRecover(*kestrel, false)) << "at rest on the pad";

    // Recover: the challenges first.
    ASSERT_TRUE(World::RecoverButton::main && EndMissionMenu::main);
    // A challenge's toast just shown, as when it completes on landing.
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    MsgDrawer::main->Log("Challenge complete: Liftoff", true);
    ASSERT_TRUE(MsgDrawer::main->text->sceneObject()->activeSelf());
    World::RecoverButton::main->EndMission();
    EndMissionMenu& menu = *EndMissionMenu::main;
    ASSERT_TRUE(menu.IsCurrent());
    EXPECT_TRUE(menu.menuHolder->activeSelf());
    EXPECT_FALSE(MsgDrawer::main->text->sceneObject()->activeSelf()) << "no toast over the open window";
    driver.Step();
    EXPECT_FALSE(MsgDrawer::main->text->sceneObject()->activeSelf()) << "nor does it come back";
    // News of the flight while the window is open waits for it; a reply to the player shows at once.
    MsgDrawer::main->LogWhenInView("Challenge complete: Reach 10km", true);
    driver.Step();
    EXPECT_FALSE(MsgDrawer::main->text->sceneObject()->activeSelf()) << "no news over the open window";
    MsgDrawer::main->Log("Insufficient funds");
    EXPECT_TRUE(MsgDrawer::main->text->sceneObject()->activeSelf());
    MsgDrawer::main->Hide();
    EXPECT_TRUE(menu.OnChallengesPage());
    EXPECT_EQ(menu.titleText->Text(), "Completed Challenges:");
    EXPECT_EQ(Texts(menu.challengeRows),
              (std::vector<std::string>{"<size=26>Liftoff</size><size=6>\n\n</size>", ""}))
        << "the title over no description, and no difficulty; sized from the row's 20";
    EXPECT_FALSE(menu.noNewChallengesText->activeSelf());

    // The log: both sides of the split once, the docking, the landing and the way home, with rewards.
    PressWindow("Next");
    EXPECT_FALSE(menu.OnChallengesPage());
    EXPECT_TRUE(menu.logMenu->activeSelf());
    EXPECT_EQ(menu.nextButtonText->Text(), "Recover");
    const std::string w = "<color=white>", f = "<color=#ffffff80>", e = "</color>";
    EXPECT_EQ(
        Texts(menu.logRows),
        (std::vector<std::string>{
            f + "- Reached 1000m altitude" + e, f + "$0" + e, w + "- Reached low Earth orbit" + e,
            w + "$60,000,000" + e, w + "- Reentered Earth's atmosphere, max temperature 900°C" + e,
            w + "$0" + e, w + "- Crashed into the surface of the Earth" + e, w + "$0" + e,
            w + "- Docked in low Earth orbit" + e, w + "$10,000,000" + e,
            w + "- Landed on the surface of the Earth" + e, w + "$50,000,000" + e,
            w + "- Safely returned to the Earth" + e, w + "$0" + e, "", "\nTotal funds:\n$120,000,000"}));

    // Complete: the first orbit in the second session asks for a rating; the next press goes on.
    PressWindow("Next");
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Cancel", "Rate"}));
    EXPECT_TRUE(FileLocations::GetMarkerFile("Ask_Rate_1").FileExists());
    PressDialog("Rate");
    EXPECT_EQ(storeOpened, std::vector<bool>{false}) << "the game stays open";
    ASSERT_TRUE(menu.IsCurrent());
    EXPECT_EQ(CareerManager::main->state->funds, 100.0) << "nothing paid yet";
    PressWindow("Next");
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Space Center", "Build New Rocket", "Close"}));

    // Close: paid once, recorded, the rocket gone on purpose.
    PressDialog("Close");
    EXPECT_EQ(CareerManager::main->state->funds, 220.0);
    EXPECT_EQ(BranchManager::main->completeLogs, (std::set<LogId>{{LogType::Landed, 0, "Earth"},
                                                                  {LogType::Dock, 1, "Earth"},
                                                                  {LogType::Orbit, 0, "Earth"},
                                                                  {LogType::Crash, 0, "Earth"},
                                                                  {LogType::Height, 1000, std::nullopt},
                                                                  {LogType::Reentry, 900, "Earth"}}));
    EXPECT_EQ(BranchManager::main->completeChallenges, std::set<std::string>{"Liftoff_0"});
    EXPECT_EQ(reasons, std::vector<DestructionReason>{DestructionReason::Intentional});
    EXPECT_FALSE(menu.IsCurrent());
    driver.Step();
    EXPECT_FALSE(kestrel) << "destroyed";
    EXPECT_TRUE(GameManager::main->rockets.empty());
    menu.Complete();
    EXPECT_EQ(CareerManager::main->state->funds, 220.0) << "once";
}

}  // namespace
}  // namespace Tavo
