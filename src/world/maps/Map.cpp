/*
 * Copies the references set in the scene into the shared static ones on creation. Unset fields are
 * copied too, so a second Map replaces everything the first one published.
 */
#include "src/world/maps/Map.h"

#include "src/world/maps/MapDrawer.h"
#include "src/world/maps/MapEnvironment.h"
#include "src/world/maps/MapLine.h"
#include "src/world/maps/MapManager.h"
#include "src/world/maps/MapNavigation.h"
#include "src/world/maps/MapView.h"
#include "src/world/scene/hud/ElementDrawer.h"

namespace Tavo {

void Map::OnCreate() {
    manager = _manager;
    view = _view;
    navigation = _navigation;
    environment = _environment;
    drawer = _drawer;
    elementDrawer = _elementDrawer;
    solidLine = _solidLine;
    dashedLine = _dashedLine;
}

}  // namespace Tavo
