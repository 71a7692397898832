#include "src/world/WorldLoader.h"

#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

#include <cmath>

namespace Tavo {
namespace {

// Whether sqrt(squared) < limit, exactly as comparing the rounded root would tell; the root is only taken
// when the two are within a hair of each other (this runs at every move of every world object).
bool Within(double squared, double limit) {
    if (limit > 1e-100 && limit < 1e100) {
        const double limitSquared = limit * limit;
        if (squared < limitSquared * (1.0 - 1e-9)) return true;
        if (squared > limitSquared * (1.0 + 1e-9)) return false;
    }
    return std::sqrt(squared) < limit;
}

}  // namespace

void WorldLoader::CheckLoad(const Location& view) {
    // Runs at every move of the object: one look through the handle.
    const WorldLocation* published = location.Get();
    if (!published) return;
    if (published->planet.Value().Get() != view.planet.Get()) {
        if (loaded_) SetLoaded(false);
        return;
    }
    const double squared = (published->position.Value() - view.position).sqrMagnitude();
    const bool near = Within(squared, loadDistance * (loaded_ ? 1.2 : 0.8));
    if (near != loaded_) SetLoaded(near);
}

void WorldLoader::SetLoaded(bool loaded) {
    onLoadedChange_Before.Invoke(loaded, loaded);
    loaded_ = loaded;
    if (holder) holder->SetActive(loaded);
    onLoadedChange_After.Invoke(loaded, loaded);
}

void WorldLoader::CheckCurrentView() {
    if (const WorldView* view = WorldView::main.Get()) CheckLoad(view->ViewLocation());
}

void WorldLoader::OnViewChange_Before(const Location&, const Location& newView) {
    if (loaded_) CheckLoad(newView);
}

void WorldLoader::OnViewChange_After(const Location&, const Location& newView) {
    if (!loaded_) CheckLoad(newView);
}

void WorldLoader::FollowMainView() {
    Follow(WorldView::main.Get());
}

void WorldLoader::Follow(WorldView* view) {
    using ViewHandler = engine::Handler<const Location&, const Location&>;
    if (view == followed_.Get()) return;
    if (WorldView* old = followed_.Get()) {
        old->onViewLocationChange_Before -= ViewHandler::Bind(this, &WorldLoader::OnViewChange_Before);
        old->onViewLocationChange_After -= ViewHandler::Bind(this, &WorldLoader::OnViewChange_After);
    }
    followed_ = view;
    if (!view) return;
    view->onViewLocationChange_Before += ViewHandler::Bind(this, &WorldLoader::OnViewChange_Before);
    view->onViewLocationChange_After += ViewHandler::Bind(this, &WorldLoader::OnViewChange_After);
}

void WorldLoader::OnStart() {
    // A view made later is new and has no place yet: its first move does the check.
    WorldView::onNewMain += engine::Handler<>::Bind(this, &WorldLoader::FollowMainView);
    FollowMainView();
    // Subscribing runs the check once: an object placed before this start loads under the view as it is,
    // though the view may not move again (the map held open).
    if (location) {
        location->planet.OnChange() += engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
        location->position.OnChange() += engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
    }
    // Raised once at start so the holder and the listeners match the state, whatever it is.
    SetLoaded(loaded_);
}

void WorldLoader::OnDestroy() {
    WorldView::onNewMain -= engine::Handler<>::Bind(this, &WorldLoader::FollowMainView);
    Follow(nullptr);
    if (location) {
        location->planet.OnChange() -= engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
        location->position.OnChange() -= engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
    }
}

}  // namespace Tavo
