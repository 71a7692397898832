#include "src/world/WorldFields.h"

#include "src/world/CameraRotationFollower.h"
#include "src/world/CameraStarfield.h"
#include "src/world/FixedWorldPosition.h"
#include "src/world/Physics.h"
#include "src/world/Player.h"
#include "src/parts/rendering/ModelSetup.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/terrain/TerrainColliderLoader.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/SelectionMenu.h"

#include "src/parts/PartFields.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {

void WorldFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    PartFields::Register();

    using engine::FieldRegistry;
    FieldRegistry::Register<World::SelectionMenu>()
        .Field("menuHolder", &World::SelectionMenu::menuHolder)
        .Field("selectedName", &World::SelectionMenu::selectedName)
        .Field("navigateButton", &World::SelectionMenu::navigateButton)
        .Field("focusButton", &World::SelectionMenu::focusButton)
        .Field("switchButton", &World::SelectionMenu::switchButton)
        .Field("renameButton", &World::SelectionMenu::renameButton)
        .Field("endMissionButton", &World::SelectionMenu::endMissionButton)
        .Method("Navigate", &World::SelectionMenu::Navigate)
        .Method("Focus", &World::SelectionMenu::Focus)
        .Method("Switch", &World::SelectionMenu::Switch)
        .Method("Rename", &World::SelectionMenu::Rename)
        .Method("EndMission", &World::SelectionMenu::EndMission);
    FieldRegistry::Register<Cameras::CameraStarfield>();
    FieldRegistry::Register<Cameras::CameraRotationFollower>()
        .Field("listBased", &Cameras::CameraRotationFollower::listBased)
        .Field("toRotate", &Cameras::CameraRotationFollower::toRotate);
    FieldRegistry::Register<FixedWorldPosition>();
    FieldRegistry::Register<Physics>()
        .Field("location", &Physics::location)
        .Field("loader", &Physics::loader);
    FieldRegistry::Register<WorldLoader>()
        .Field("location", &WorldLoader::location)
        .Field("holder", &WorldLoader::holder)
        .Field("loadDistance", &WorldLoader::loadDistance)
        .Field("Loaded", &WorldLoader::loaded_);
    FieldRegistry::Register<SpaceCenterBuilding>().Field("location", &SpaceCenterBuilding::location);
    FieldRegistry::Register<SpaceCenter>().Field("buildings", &SpaceCenter::buildings);
    FieldRegistry::Register<TerrainColliderLoader>()
        .Field("player", &TerrainColliderLoader::player)
        .Field("loader", &TerrainColliderLoader::loader);
    FieldRegistry::Register<World::FlightWorldTime>()
        .Method("AccelerateTime", &World::FlightWorldTime::AccelerateTime)
        .Method("DecelerateTime", &World::FlightWorldTime::DecelerateTime);
}

}  // namespace Tavo
