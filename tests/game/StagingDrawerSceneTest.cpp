// The staging drawer in a running flight scene: the game's drawer template follows the player rocket,
// the stage key fires the bottom stage through the flight-scene manager's input, the game's parachute
// refuses in vacuum and keeps its stage, a new player brings its own rows, and the drawer hides while
// everything moves on rails.
#include "tests/game/FlightStagingScene.h"

#include "src/world/staging/Stage.h"

#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"

#include "src/translations/TranslationState.h"

#include "engine/input/KeyCode.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StageableParts;

class StagingDrawerSceneTest : public testing::FlightStagingScene {
protected:
    Part* GameParachute() {
        PartsLoader* loader = Base::partsLoader.Get();
        if (!loader) return nullptr;
        const auto found = loader->parts.find("Parachute");
        if (found == loader->parts.end() || !found->second) return nullptr;
        return loader->CreatePart(VariantRef(found->second.Get(), -1, -1), false);
    }
};

TEST_F(StagingDrawerSceneTest, ReturnFiresTheBottomStageAndTheDrawerFollowsPlayerAndRails) {
    Part* chute = GameParachute();
    ASSERT_NE(chute, nullptr) << "the game has a parachute";
    std::vector<Part*> all{parts.Make("A"), parts.Make("B"), chute, parts.Make("C"), parts.Make("D")};
    Rocket* rocket = rockets.MakeRocket(all, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    // Over the airless Moon, as the rocket would tell its parachute.
    Planet& moon = system()["Moon"];
    for (Rocket::I_Location* module : chute->GetModules<Rocket::I_Location>())
        module->SetLocation(Location(&moon, {moon.Radius() + 2000.0, 0.0}, {0.0, 50.0}));
    const std::vector<std::vector<Part*>> stages{{all[0], all[1]}, {all[2], all[3]}, {all[4]}};
    for (std::size_t i = 0; i < stages.size(); ++i)
        rocket->staging->InsertStage(std::make_shared<Stage>(static_cast<int>(i) + 1, stages[i]), false, -1);
    Fly(rocket);
    ASSERT_TRUE(MenuShown());
    EXPECT_EQ(RowIdsFromTheBottom(), (std::vector<int>{1, 2, 3})) << "the first stage is the bottom row";

    Press(engine::KeyCode::Return);
    EXPECT_EQ(StageableParts::Recorder(*all[0]).uses, 1);
    EXPECT_EQ(StageableParts::Recorder(*all[1]).uses, 1);
    EXPECT_EQ(StageableParts::Recorder(*all[3]).uses, 0);
    EXPECT_EQ(RowIdsFromTheBottom(), (std::vector<int>{2, 3}));

    Press(engine::KeyCode::Return);
    EXPECT_EQ(StageableParts::Recorder(*all[3]).uses, 1);
    ASSERT_EQ(RowIdsFromTheBottom(), (std::vector<int>{2, 3})) << "the parachute keeps its stage";
    EXPECT_EQ(rocket->staging->stages[0]->parts, (std::vector<Part*>{chute}));
    EXPECT_EQ(drawer->rows.front()->icons.size(), 1u);
    EXPECT_EQ(ToastText(), TranslationState::current().Msg_Cannot_Deploy_Parachute_In_Vacuum().ToText());

    Rocket* next = MakeRocket({"E", "FG"});
    controller->player.SetValue(next);
    driver.Step();
    EXPECT_EQ(RowIdsFromTheBottom(), (std::vector<int>{1, 2}));
    for (const engine::Ref<StageUI>& row : drawer->rows)
        EXPECT_EQ(row->stage->PartCount(), static_cast<int>(row->icons.size()));
    EXPECT_EQ(drawer->rows.back()->stage, next->staging->stages.back());

    clock->realtimePhysics.SetValue(false);
    driver.Step();
    EXPECT_FALSE(MenuShown());
    Press(engine::KeyCode::Return);
    EXPECT_EQ(StageableParts::Recorder(*PartNamed(*next, "E")).uses, 0) << "nothing fires on rails";
    clock->realtimePhysics.SetValue(true);
    driver.Step();
    EXPECT_TRUE(MenuShown());
}

}  // namespace
}  // namespace Tavo
