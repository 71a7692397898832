/*
 * Tests how the `Player_Local` holder and a player's map object follow player switches and
 * destruction, in a scene built afresh for each test. `AddPlayer` returns the player with its map
 * object and icon; the tests then set the controller's `player` or destroy scene objects and look
 * at events, icon sizes, depths and focus. Event counters are reset after subscribing, so that
 * just the later change is counted.
 */
#include "src/world/MapPlayer.h"

#include "src/world/Player_Local.h"
#include "src/world/scene/EndMissionMenu.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"

#include <vector>

namespace Tavo {
namespace {

using testing::WorldScene;

class MapPlayerTest : public WorldScene {
protected:
    void SetUp() override { BuildScene(); }

    static float IconScale(const MapIcon* icon) { return icon->Size(); }
};

TEST_F(MapPlayerTest, HolderEmptiesWithItsEventsWhenThePlayerIsDestroyed) {
    auto added = AddPlayer("A", system()["Earth"], {400000, 0});
    Player_Local holder;
    holder.SetValue(added.player);
    std::vector<Player*> seen;
    holder.OnChange() += engine::Handler<Player_Local::Arg>::Keyed(
        engine::HandlerKey(this, 1), [&seen](Player_Local::Arg p) { seen.push_back(p.Get()); });
    int plain = 0;
    holder.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(this, 2), [&plain] { ++plain; });
    seen.clear();
    plain = 0;

    // Destroying the scene object takes the player component with it. The holder then reports one
    // change to null, both to the handler with an argument and to the one without.
    engine::DestroyImmediate(added.player->sceneObject());
    EXPECT_EQ(holder.Value().Get(), nullptr);
    EXPECT_EQ(seen, std::vector<Player*>{nullptr});
    EXPECT_EQ(plain, 1);
}

TEST_F(MapPlayerTest, HoldingADestroyedPlayerIsTheSameAsHoldingNone) {
    auto added = AddPlayer("A", system()["Earth"], {400000, 0});
    engine::Ref<Player> gone = added.player;
    engine::DestroyImmediate(added.player->sceneObject());
    Player_Local holder;
    int changes = 0;
    holder.OnChange() += engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [&changes] { ++changes; });
    changes = 0;
    // A reference to a destroyed player counts as null, and the holder is already empty, so
    // nothing changes and no event runs.
    holder.SetValue(gone);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(holder.Value().Get(), nullptr);
}

TEST_F(MapPlayerTest, SwitchingTheCurrentPlayerResizesBothIcons) {
    auto a = AddPlayer("A", system()["Earth"], {400000, 0});
    auto b = AddPlayer("B", system()["Earth"], {0, 400000});
    controller->player.SetValue(a.player);
    driver.Step();
    EXPECT_FLOAT_EQ(IconScale(a.icon), MapPlayer::kCurrentIconScale);
    EXPECT_FLOAT_EQ(IconScale(b.icon), MapPlayer::kOtherIconScale);

    // No frame is stepped from here on: the sizes follow the change event itself.
    controller->player.SetValue(b.player);
    // The literals pin the two constants: 0.016 for the current player, 0.011 for the other.
    EXPECT_FLOAT_EQ(IconScale(a.icon), 0.011f);
    EXPECT_FLOAT_EQ(IconScale(b.icon), 0.016f);

    // A destroyed map player stops listening.
    engine::DestroyImmediate(a.map->sceneObject());
    controller->player.SetValue(nullptr);
    EXPECT_FLOAT_EQ(IconScale(b.icon), 0.011f);
}

struct DepthCase {
    const char* planet;
    int depth;
};

TEST_F(MapPlayerTest, DepthsAreOneBelowThePlanets) {
    for (const DepthCase c : {DepthCase{"Earth", 1}, DepthCase{"Moon", 2}}) {
        SCOPED_TRACE(c.planet);
        auto added = AddPlayer("P", system()[c.planet], {system()[c.planet].Radius() + 1000, 0});
        EXPECT_EQ(added.map->OrbitDepth(), c.depth);
        EXPECT_EQ(added.map->ClickDepth(), c.depth);
    }
    // The depth is computed from the planet's, so raising the Moon's from 1 to 2 moves its player
    // from 2 to 3.
    system()["Moon"].orbitalDepth = 2;
    auto moon = AddPlayer("M", system()["Moon"], {200000, 0});
    EXPECT_EQ(moon.map->OrbitDepth(), 3);
}

TEST_F(MapPlayerTest, LocationAndFocusComeFromThePlayer) {
    auto added = AddPlayer("A", system()["Earth"], {400000, 5});
    EXPECT_EQ(added.map->Location().position, Double2(400000, 5));
    EXPECT_EQ(added.map->Location().planet.Get(), &system()["Earth"]);
    // (3, 4) has length 5 and the limit is strict: 5.1 accepts it, 5.0 does not.
    EXPECT_TRUE(added.map->Focus_FocusConditions({3, 4}, 5.1));
    EXPECT_FALSE(added.map->Focus_FocusConditions({3, 4}, 5.0));
}

TEST_F(MapPlayerTest, EndingTheMissionOpensTheEndMissionMenuForItsPlayer) {
    auto added = AddPlayer("A", system()["Earth"], {400000, 0});
    auto* menu = engine::SceneObject::Create("End")->AddComponent<World::EndMissionMenu>();
    added.map->OnEndMission();
    EXPECT_EQ(menu->player.Get(), added.player);
}

}  // namespace
}  // namespace Tavo
