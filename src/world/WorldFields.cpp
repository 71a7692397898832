#include "src/world/WorldFields.h"

#include "src/world/Arrowkeys.h"
#include "src/world/CameraRotationFollower.h"
#include "src/world/CameraStarfield.h"
#include "src/world/FixedWorldPosition.h"
#include "src/world/Physics.h"
#include "src/world/Player.h"
#include "src/world/SpaceCenter.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/Throttle.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/terrain/TerrainColliderLoader.h"
#include "src/world/scene/FlightWorldTime.h"
#include "src/world/scene/SelectionMenu.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"

#include "src/parts/PartFields.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ReorderingGroup.h"
#include "src/ui/widgets/ReorderingModule.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"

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
    FieldRegistry::Register<SpaceCenter>();
    FieldRegistry::Register<TerrainColliderLoader>()
        .Field("player", &TerrainColliderLoader::player)
        .Field("loader", &TerrainColliderLoader::loader);
    FieldRegistry::Register<World::FlightWorldTime>()
        .Method("AccelerateTime", &World::FlightWorldTime::AccelerateTime)
        .Method("DecelerateTime", &World::FlightWorldTime::DecelerateTime);

    FieldRegistry::Register<Throttle>()
        .Field("throttleOn", &Throttle::throttleOn)
        .Field("throttlePercent", &Throttle::throttlePercent);
    FieldRegistry::Register<Arrowkeys>().Field("rcs", &Arrowkeys::rcs).Field("hasTurn", &Arrowkeys::hasTurn);
    FieldRegistry::Register<Staging>().Field("editMode", &Staging::editMode);
    FieldRegistry::Register<StagingDrawer>()
        .Field("addStageButton_Attached", &StagingDrawer::addStageButton_Attached)
        .Field("addStageButton_Fixed", &StagingDrawer::addStageButton_Fixed)
        .Field("useStageButtons", &StagingDrawer::useStageButtons)
        .Field("scroller", &StagingDrawer::scroller)
        .Field("menuHolder", &StagingDrawer::menuHolder)
        .Field("stagesGroup", &StagingDrawer::stagesGroup)
        .Field("stagesWindow", &StagingDrawer::stagesWindow)
        .Field("stagesHolder", &StagingDrawer::stagesHolder)
        .Field("reorderingGroup", &StagingDrawer::reorderingGroup)
        .Field("stageUITemplate", &StagingDrawer::stageUITemplate)
        .Field("outlineColor", &StagingDrawer::outlineColor)
        .Field("outlineWidth", &StagingDrawer::outlineWidth)
        .Method("ToggleEditMode", &StagingDrawer::ToggleEditMode);
    FieldRegistry::Register<StageUI>()
        .Field("button", &StageUI::button)
        .Field("removeButtons", &StageUI::removeButtons)
        .Field("duplicateButtons", &StageUI::duplicateButtons)
        .Field("useButtons", &StageUI::useButtons)
        .Field("selectedMark", &StageUI::selectedMark)
        .Field("horizontalButtonsHolder_Right", &StageUI::horizontalButtonsHolder_Right)
        .Field("verticalButtonsHolder_Right", &StageUI::verticalButtonsHolder_Right)
        .Field("horizontalButtonsHolder_Left", &StageUI::horizontalButtonsHolder_Left)
        .Field("verticalButtonsHolder_Left", &StageUI::verticalButtonsHolder_Left)
        .Field("elementOrderModule", &StageUI::elementOrderModule)
        .Field("iconTemplate", &StageUI::iconTemplate)
        .Field("iconsHolder", &StageUI::iconsHolder)
        .Field("stageIdText", &StageUI::stageIdText);
}

}  // namespace Tavo
