#pragma once
#include "src/world/Player_Local.h"
#include "src/world/scene/SelectableObject.h"

#include "engine/core/Ref.h"

namespace Tavo {

class MapIcon;
class WorldLocation;

// A player on the map and in the selection menu. Its icon is drawn larger while it is the current player
// (sizes that look the same at any zoom).
class MapPlayer : public SelectableObject {
public:
    static constexpr float kCurrentIconScale = 0.016f;
    static constexpr float kOtherIconScale = 0.011f;

    engine::Ref<MapIcon> mapIcon;

    // Opens the end-mission menu for the player.
    virtual void OnEndMission();
    virtual Tavo::Player* Player() const = 0;

    Tavo::Location Location() const override;
    int OrbitDepth() const override;
    int ClickDepth() const override { return OrbitDepth(); }
    bool Focus_FocusConditions(Double2 offset, double distance) const override;

protected:
    // On the space centre's planet at below 0.01 m/s: where a player can be recovered.
    static bool RestsAtSpaceCenter(const WorldLocation* location);

    void OnStart() override;
    void OnDestroy() override;

private:
    void ResizeIcon();
};

}  // namespace Tavo
