#pragma once
#include "src/world/Rocket.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/PlayerController.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/KeyedFlightManager.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/WorldSceneFixture.h"
#include "tests/world/staging/StagingRig.h"

#include "src/app/TemplateCopy.h"
#include "src/audio/PlayingSoundGroup.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/input/GameInputScreen.h"
#include "src/input/ScreenManager.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Tavo::testing {

// The flight scene as the staging drawer meets it: the game started headless, the world side with its
// player controller (control on), the flight clock and the flight-scene manager with its key input, and
// the game's drawer template on a canvas. Rockets come from StandInRockets with stagings; parts are
// stageable test parts.
class FlightStagingScene : public GameTestScene, public TestWorld {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        BuildScene();
        auto* managers = engine::SceneObject::Create("Flight");
        input = managers->AddComponent<GameInputScreen>();
        managers->AddComponent<KeyedFlightManager>()->input = input;
        engine::Ref<GameInputScreen> screen = input;
        ScreenManager::main->SetStack([screen]() -> Screen* { return screen.Get(); });
        clock = managers->AddComponent<World::FlightWorldTime>();
        controller->hasControl.SetValue(true);
        rockets.withStaging = true;
        auto* canvas = engine::SceneObject::Create("Flight Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* copy = TemplateCopy::Make("Staging Drawer", canvas->transform(), "test");
        ASSERT_NE(copy, nullptr);
        drawer = copy->GetComponent<StagingDrawer>();
        ASSERT_NE(drawer, nullptr);
        driver.Step();
    }

    // A rocket with one stage per entry, each of new stageable parts named by the entry's letters.
    Rocket* MakeRocket(const std::vector<std::string>& stages) {
        std::vector<Part*> all;
        std::vector<std::vector<Part*>> staged;
        for (const std::string& names : stages) {
            staged.emplace_back();
            for (char name : names) {
                all.push_back(parts.Make(std::string(1, name)));
                staged.back().push_back(all.back());
            }
        }
        std::vector<std::pair<int, int>> joints;
        for (int i = 1; i < static_cast<int>(all.size()); ++i) joints.emplace_back(i - 1, i);
        Rocket* rocket = rockets.MakeRocket(all, joints);
        for (std::size_t i = 0; i < staged.size(); ++i)
            rocket->staging->InsertStage(std::make_shared<Stage>(static_cast<int>(i) + 1, staged[i]), false,
                                         -1);
        return rocket;
    }

    void Fly(Rocket* player) {
        // The test parts have no control module; the controller takes control from its player.
        player->hasControl.SetValue(true);
        controller->player.SetValue(player);
        drawer->Initialize_Game();
        drawer->shown.SetValue(true);
        driver.Step();
    }

    Part* PartNamed(Rocket& rocket, const std::string& name) {
        for (Part* part : rocket.jointsGroup.parts)
            if (part->sceneObject()->name() == name) return part;
        ADD_FAILURE() << "no part " << name;
        return nullptr;
    }

    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }

    bool MenuShown() const { return drawer->menuHolder->sceneObject()->activeSelf(); }
    static std::string ToastText() { return MsgDrawer::main->text->Text(); }

    // The stage of each row, bottom row first.
    std::vector<int> RowIdsFromTheBottom() const {
        std::vector<std::pair<std::size_t, int>> placed;
        for (const engine::Ref<StageUI>& row : drawer->rows)
            placed.emplace_back(row->transform()->GetSiblingIndex(), row->stage->stageId);
        std::sort(placed.rbegin(), placed.rend());
        std::vector<int> ids;
        for (const auto& [index, id] : placed) ids.push_back(id);
        return ids;
    }

    // Whether the latest interface sound started is the effect.
    static bool LastPlayed(const std::shared_ptr<const SoundEffect>& effect) {
        const std::vector<PlayingSoundGroup>& plays = Base::sound->plays2D();
        return !plays.empty() && !plays.back().sources().empty() &&
               plays.back().sources()[0].first.clip == effect->sounds.at(0).clip;
    }

    GameInputScreen* input = nullptr;
    World::FlightWorldTime* clock = nullptr;
    StagingDrawer* drawer = nullptr;
    StandInRockets rockets;
    StageableParts parts;
};

}  // namespace Tavo::testing
