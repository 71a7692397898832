#pragma once
#include "engine/core/Ref.h"

namespace Tavo {

class MapEnvironment;
class MapManager;
class MapNavigation;
class MapView;

// The map's parts, set by each as it is created; absent while the scene has no map.
class Map {
public:
    static inline engine::Ref<MapManager> manager;
    static inline engine::Ref<MapView> view;
    static inline engine::Ref<MapNavigation> navigation;
    static inline engine::Ref<MapEnvironment> environment;
};

}  // namespace Tavo
