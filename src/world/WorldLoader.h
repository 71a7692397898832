#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

class Location;
class WorldLocation;
class WorldView;

// Whether one world object is loaded: near the view it is, with 20 % hysteresis either way of the load
// distance; on another planet than the view it is not. Switches `holder` on and off and tells listeners
// before and after each change (both arguments carry the new state).
class WorldLoader : public engine::Behaviour {
public:
    engine::Ref<WorldLocation> location;
    engine::Ref<engine::SceneObject> holder;
    double loadDistance = 0.0;  // m
    engine::HandlerList<bool, bool> onLoadedChange_Before;
    engine::HandlerList<bool, bool> onLoadedChange_After;

    WorldLoader() { SkipFrameCallbacks(); }

    bool Loaded() const { return loaded_; }
    // The state before start; from the object's template.
    void SetInitialLoaded(bool loaded) { loaded_ = loaded; }

    void CheckLoad(const Location& view);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class WorldFields;  // templates set the initial state

    void SetLoaded(bool loaded);
    // Follows WorldView::main, leaving the view followed before; a loader may start before the scene
    // has its view, or outlive one.
    void FollowMainView();
    void Follow(WorldView* view);
    void CheckCurrentView();
    void OnViewChange_Before(const Location& oldView, const Location& newView);
    void OnViewChange_After(const Location& oldView, const Location& newView);

    bool loaded_ = false;
    engine::Ref<WorldView> followed_;
};

}  // namespace Tavo
