#pragma once
#include "src/foundation/util/Double2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

class Planet;
class Player;
class WorldLoader;

// Asks the scene's terrain collider manager for the strips of ground around one player object while it is
// loaded and near the surface.
class TerrainColliderLoader : public engine::Behaviour {
public:
    engine::Ref<Player> player;
    engine::Ref<WorldLoader> loader;

    TerrainColliderLoader() { SkipFrameCallbacks(); }

    const std::vector<int>& HeldChunks() const { return held; }
    Tavo::Planet* Planet() const;

    // The strip indexes an object of `sizeRadius` at `position` needs; none for a position that isn't finite.
    static std::vector<int> WantedChunks(const Tavo::Planet& planet, Double2 position, double sizeRadius);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void UpdateChunks();
    void ReleaseAll();

    std::vector<int> held;
};

}  // namespace Tavo
