#pragma once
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

// The map's parts, set by each as it is created; absent while the scene has no map.
class Map {
public:
    static inline engine::Ref<MapManager> manager;
    static inline engine::Ref<MapView> view;
    static inline engine::Ref<MapNavigation> navigation;
    static inline engine::Ref<MapEnvironment> environment;
    static inline engine::Ref<MapDrawer> drawer;
    // The map's labels; lives in the flight scene whether or not the map is shown.
    static inline engine::Ref<World::ElementDrawer> elementDrawer;
    // The map's two line pools.
    static inline engine::Ref<MapLine> solidLine;
    static inline engine::Ref<MapLine> dashedLine;
};

}  // namespace Tavo
