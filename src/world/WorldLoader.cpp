#include "src/world/WorldLoader.h"

#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

namespace Tavo {

void WorldLoader::CheckLoad(const Location& view) {
    if (!location) return;
    if (location->planet.Value() != view.planet) {
        if (loaded_) SetLoaded(false);
        return;
    }
    const double distance = (location->position.Value() - view.position).magnitude();
    const bool near = distance < loadDistance * (loaded_ ? 1.2 : 0.8);
    if (near != loaded_) SetLoaded(near);
}

void WorldLoader::SetLoaded(bool loaded) {
    onLoadedChange_Before.Invoke(loaded, loaded);
    loaded_ = loaded;
    if (holder) holder->SetActive(loaded);
    onLoadedChange_After.Invoke(loaded, loaded);
}

void WorldLoader::CheckCurrentView() {
    if (WorldView::main) CheckLoad(WorldView::main->ViewLocation());
}

void WorldLoader::OnViewChange_Before(const Location&, const Location& newView) {
    if (loaded_) CheckLoad(newView);
}

void WorldLoader::OnViewChange_After(const Location&, const Location& newView) {
    if (!loaded_) CheckLoad(newView);
}

void WorldLoader::OnStart() {
    if (WorldView::main) {
        WorldView::main->onViewLocationChange_Before +=
            engine::Handler<const Location&, const Location&>::Bind(this, &WorldLoader::OnViewChange_Before);
        WorldView::main->onViewLocationChange_After +=
            engine::Handler<const Location&, const Location&>::Bind(this, &WorldLoader::OnViewChange_After);
    }
    if (location) {
        location->planet.OnChange() += engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
        location->position.OnChange() += engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
    }
    // Raised once at start so the holder and the listeners match the state, whatever it is.
    SetLoaded(loaded_);
}

void WorldLoader::OnDestroy() {
    if (WorldView::main) {
        WorldView::main->onViewLocationChange_Before -=
            engine::Handler<const Location&, const Location&>::Bind(this, &WorldLoader::OnViewChange_Before);
        WorldView::main->onViewLocationChange_After -=
            engine::Handler<const Location&, const Location&>::Bind(this, &WorldLoader::OnViewChange_After);
    }
    if (location) {
        location->planet.OnChange() -= engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
        location->position.OnChange() -= engine::Handler<>::Bind(this, &WorldLoader::CheckCurrentView);
    }
}

}  // namespace Tavo
