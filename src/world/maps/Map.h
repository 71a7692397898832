#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

class MapDrawer;
class MapEnvironment;
class MapLine;
class MapManager;
class MapNavigation;
class MapView;
namespace World {
class ElementDrawer;
}

// How the map's parts find each other. The scene sets the instance fields; creating the component
// publishes them, so parts under an inactive holder are reachable before they ever run. The manager, the
// view and the navigation also publish themselves, for scenes without a Map.
class Map : public engine::Component {
public:
    static inline engine::Ref<MapManager> manager;
    static inline engine::Ref<MapView> view;
    static inline engine::Ref<MapNavigation> navigation;
    static inline engine::Ref<MapEnvironment> environment;
    static inline engine::Ref<MapDrawer> drawer;
    // The map's labels.
    static inline engine::Ref<World::ElementDrawer> elementDrawer;
    // The map's two line pools.
    static inline engine::Ref<MapLine> solidLine;
    static inline engine::Ref<MapLine> dashedLine;

    engine::Ref<MapManager> _manager;
    engine::Ref<MapView> _view;
    engine::Ref<MapNavigation> _navigation;
    engine::Ref<MapEnvironment> _environment;
    engine::Ref<MapDrawer> _drawer;
    engine::Ref<World::ElementDrawer> _elementDrawer;
    engine::Ref<MapLine> _solidLine;
    engine::Ref<MapLine> _dashedLine;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
