#pragma once
#include "tests/game/FlightCorner.h"
#include "tests/game/FlightStagingScene.h"

#include "src/world/WorldLocation.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/hud/RecoverButton.h"

#include "engine/render/Display.h"

#include <string>
#include <vector>

namespace Tavo::testing {

// The flight scene with the HUD's lower right corner and the arrow-keys drawer from their templates
// (FlightStagingScene gives the rest). Rockets are flown with Fly, which equips them with a throttle and
// arrow keys.
class FlightCornerScene : public FlightStagingScene {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FlightStagingScene::SetUp());
        corner = FlightCorner::Assemble(drawer->transform()->parent(), drawer);
        ASSERT_TRUE(corner.layout && corner.throttle && corner.arrows);
        driver.Step();
    }

    void TearDown() override {
        World::RecoverButton::main = nullptr;
        FlightStagingScene::TearDown();
    }

    // A stageable rocket of `stages` as the player, with control.
    Rocket* FlyRocket(const std::vector<std::string>& stages) {
        Rocket* rocket = MakeRocket(stages);
        FlightCorner::Equip(*rocket);
        rocket->hasControl.SetValue(true);
        controller->player.SetValue(rocket);
        drawer->Initialize_Game();
        driver.Step();
        return rocket;
    }

    // An astronaut on EVA standing on Earth as the player, with control.
    World::Astronaut_EVA* FlyAstronaut() {
        engine::SceneObject* object = engine::SceneObject::Create("Astronaut");
        auto* location = object->AddComponent<WorldLocation>();
        Planet& earth = system()["Earth"];
        location->SetValue(Location(&earth, {0, earth.Radius() + 1}, {}));
        auto* keys = object->AddComponent<Arrowkeys>();
        keys->hasTurn.SetValue(true);
        auto* astronaut = object->AddComponent<World::Astronaut_EVA>();
        astronaut->location = location;
        astronaut->arrowkeys = keys;
        astronaut->hasControl.SetValue(true);
        controller->player.SetValue(astronaut);
        driver.Step();
        return astronaut;
    }

    // The screen size in pixels (the canvas has no scaler: one canvas unit a pixel).
    void Screen(int width, int height) {
        engine::Display::SetSize(width, height);
        driver.Step();
        driver.Step();
    }

    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->activeSelf();
    }
    static float Height(const engine::Ref<engine::RectTransform>& rect) { return rect->rect().height; }

    FlightCorner corner;
};

}  // namespace Tavo::testing
