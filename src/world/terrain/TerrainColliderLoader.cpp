/*
 * Turns a player's position into the run of strip indexes under it and keeps the collider
 * manager's record of this loader in step. OnStart hooks UpdateChunks to position changes and to
 * the world loader's loaded state. An update either lets go of everything or compares the wanted
 * run with `held` and sends the manager just the difference. `held` mirrors what was requested
 * under this loader's pointer, so OnDestroy has to unhook the handlers and hand the strips back.
 */
#include "src/world/terrain/TerrainColliderLoader.h"

#include "src/world/Player.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/terrain/TerrainColliderManager.h"
#include "src/world_base/Planet.h"

#include "engine/core/Handler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

Planet* TerrainColliderLoader::Planet() const {
    if (!player || !player->location) return nullptr;
    return player->location->planet.Value().Get();
}

namespace {

// The chunks a player wants are the indices first..last; false when it wants none.
bool WantedRange(const Tavo::Planet& planet, Double2 position, double sizeRadius, double& first,
                 double& last) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const double size = TerrainColliderManager::GetAngularChunkSize(planet);
    // atan2 over a full turn gives -0.5..0.5, and fmod keeps the sign of its input, so 10 is added
    // first: a quarter turn below the axis, -0.25, becomes 9.75 and then 0.75.
    const double f = std::fmod(std::atan2(position.y, position.x) / kTwoPi + 10.0, 1.0);
    const double w = (sizeRadius + 5.0) / planet.SurfaceArea();
    // Indexes aren't wrapped here. With f = 0.001, w = 0.002 and size = 0.002 the run is
    // floor(-0.5)..floor(1.5), that is -1..1; GetChunkPoints later wraps the negative start.
    first = std::floor((f - w) / size);
    last = std::floor((f + w) / size);
    // A NaN position or size, or a range too wide to list, holds nothing.
    return std::isfinite(first) && std::isfinite(last) && last - first <= 1e6;
}

// Tells whether `held` already equals first..last without building a list. It relies on `held`
// being ascending and gapless, which is how WantedChunks fills it.
bool HoldsExactly(const std::vector<int>& held, bool wantsAny, double first, double last) {
    if (!wantsAny) return held.empty();
    if (static_cast<double>(held.size()) != std::max(last - first + 1, 0.0)) return false;
    double i = first;
    for (const int index : held) {
        if (index != static_cast<int>(i)) return false;
        ++i;
    }
    return true;
}

}  // namespace

std::vector<int> TerrainColliderLoader::WantedChunks(const Tavo::Planet& planet, Double2 position,
                                                     double sizeRadius) {
    double first = 0, last = 0;
    if (!WantedRange(planet, position, sizeRadius, first, last)) return {};
    std::vector<int> wanted;
    // WantedRange has already refused non-finite and very wide ranges, so the size stays modest.
    wanted.reserve(static_cast<std::size_t>(last - first) + 1);
    for (double i = first; i <= last; ++i) wanted.push_back(static_cast<int>(i));
    return wanted;
}

void TerrainColliderLoader::OnStart() {
    if (player && player->location)
        player->location->position.OnChange() +=
            engine::Handler<>::Bind(this, &TerrainColliderLoader::UpdateChunks);
    if (loader)
        loader->onLoadedChange_After +=
            engine::Handler<bool, bool>::Bind(this, &TerrainColliderLoader::UpdateChunks);
}

// Handlers are bound to the same object and method as in OnStart so that they match for removal.
// Unhooking comes before the release, so a later change can't fill `held` again.
void TerrainColliderLoader::OnDestroy() {
    if (player && player->location)
        player->location->position.OnChange() -=
            engine::Handler<>::Bind(this, &TerrainColliderLoader::UpdateChunks);
    if (loader)
        loader->onLoadedChange_After -=
            engine::Handler<bool, bool>::Bind(this, &TerrainColliderLoader::UpdateChunks);
    ReleaseAll();
}

void TerrainColliderLoader::ReleaseAll() {
    // The manager may be gone first when a scene closes; then there is nobody to tell and the list
    // is just cleared.
    if (!held.empty() && TerrainColliderManager::main) TerrainColliderManager::main->RemoveChunks(held, this);
    held.clear();
}

void TerrainColliderLoader::UpdateChunks() {
    // Runs at every move of the player: the cheapest reasons to hold nothing are looked at first.
    if (!TerrainColliderManager::main) {
        ReleaseAll();
        return;
    }
    const WorldLoader* distanceLoader = loader.Get();
    // Without a loader reference the object counts as loaded.
    if (distanceLoader && !distanceLoader->Loaded()) {
        ReleaseAll();
        return;
    }
    const Player* owner = player.Get();
    const WorldLocation* published = owner ? owner->location.Get() : nullptr;
    const Tavo::Planet* planet = published ? published->planet.Value().Get() : nullptr;
    if (!planet) {
        ReleaseAll();
        return;
    }
    const Double2 position = published->position.Value();
    const double sizeRadius = owner->GetSizeRadius();
    // The comparison is negated so that a NaN magnitude also ends up here and releases the strips;
    // `>=` would let it through.
    if (!(position.magnitude() < planet->Radius() + planet->maxTerrainHeight + sizeRadius)) {
        ReleaseAll();
        return;
    }
    if (!planet->data.terrain) return;

    // Most moves stay over the same chunks: nothing to list then.
    double first = 0, last = 0;
    const bool wantsAny = WantedRange(*planet, position, sizeRadius, first, last);
    if (HoldsExactly(held, wantsAny, first, last)) return;
    std::vector<int> wanted = WantedChunks(*planet, position, sizeRadius);
    std::vector<int> removed;
    std::vector<int> added;
    // Difference in both directions: held 4, 5, 6 and wanted 5, 6, 7 removes 4 and adds 7, while 5
    // and 6 keep their colliders.
    for (const int index : held)
        if (std::find(wanted.begin(), wanted.end(), index) == wanted.end()) removed.push_back(index);
    for (const int index : wanted)
        if (std::find(held.begin(), held.end(), index) == held.end()) added.push_back(index);
    // Removal goes first, so a jump to a run with no overlap can turn the manager's hasColliders
    // false and then true again within this call.
    if (!removed.empty()) TerrainColliderManager::main->RemoveChunks(removed, this);
    if (!added.empty()) TerrainColliderManager::main->AddChunks(added, this);
    held = std::move(wanted);
}

}  // namespace Tavo
