/*
 * Fills the field registry with the names under which the build scene's templates reach C++
 * members. Each type gets one entry that pairs strings with pointers to members, and some entries
 * add methods, a base type or a function that turns a name into a value. Everything is registered
 * in one pass through a single function, guarded by a flag and started by the world's own
 * registration. Nothing is read from a template here; the entries serve the reads that come later.
 * The strings are the contract with the template data, so they must change together with it.
 */
#include "src/builds/BuildFields.h"

#include "src/app/services/BuildUIPositioner.h"
#include "src/app/services/CameraManager.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/parts/PickCategory.h"
#include "src/sharing/SharingMenu.h"
#include "src/ui/layout/SizeFollower.h"
#include "src/ui/layout/SizeSyncGroup.h"
#include "src/ui/widgets/PopupAnimation.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/world/staging/Staging.h"
#include "src/world/staging/StagingDrawer.h"
#include "engine/ui/RectTransform.h"
#include "src/parts/PartHolder.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSceneManager.h"
#include "src/audio/MusicPlayer.h"
#include "src/input/GameInputScreen.h"
#include "src/parts/rendering/PostProcessing.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/templates/FieldReadContext.h"
#include "src/builds/BuildFileButtons.h"
#include "src/builds/BuildState.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/SkinButton.h"
#include "src/builds/SkinMenu.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/AreaSelect.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/SortedUIGraphic.h"
#include "src/builds/UndoManager.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/ui/widgets/Button.h"
#include "src/world/WorldFields.h"
#include "src/tutorials/BuildTutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

// The flag is set before the work starts, so a call made while this one is still running returns
// at once too, and no type is registered twice from here.
void BuildFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    // Runs ahead of the entries below, so the world's types are on record before the build
    // scene's. Keep new build entries after this call.
    WorldFields::Register();

    using engine::FieldRegistry;
    // The string is the name used in template data; the member pointer tells where the value goes
    // and what type it has. A C++ member can be renamed freely while its string stays, but a
    // changed string no longer matches existing templates. A member named in this function must be
    // accessible to BuildFields, or the code does not compile.
    FieldRegistry::Register<BuildFileButtons>()
        .Field("newButton", &BuildFileButtons::newButton)
        .Field("saveButton", &BuildFileButtons::saveButton)
        .Field("loadButton", &BuildFileButtons::loadButton);
    // BuildCamera reads the area and the infinite mode through static functions of this type, so
    // the camera's entry below has no field that refers to it.
    FieldRegistry::Register<BuildGridSize>()
        .Field("centerX", &BuildGridSize::centerX)
        .Field("newBackgroundTest", &BuildGridSize::newBackgroundTest)
        .Field("gridSprite", &BuildGridSize::gridSprite)
        .Field("centerMarker", &BuildGridSize::centerMarker)
        .Field("border_Left", &BuildGridSize::border_Left)
        .Field("border_Right", &BuildGridSize::border_Right)
        .Field("border_Bottom", &BuildGridSize::border_Bottom)
        .Field("border_Top", &BuildGridSize::border_Top)
        .Field("infiniteGridSpriteSize", &BuildGridSize::infiniteGridSpriteSize);
    // Run-time state, such as dragging and the glide velocities, is left out, so a template has no
    // name to set it by. The minimum distance must not exceed the maximum, since both go to
    // std::clamp as its bounds. The registered maximum is the one for a finite area: 80 here means
    // 160 in the infinite area, because MaxDistance doubles it. A band of 0 is valid and makes
    // that limit hard.
    FieldRegistry::Register<BuildCamera>()
        .Field("cameraManager", &BuildCamera::cameraManager)
        .Field("minCameraDistance", &BuildCamera::minCameraDistance)
        .Field("maxCameraDistance", &BuildCamera::maxCameraDistance)
        .Field("positionRubberbandingDistance", &BuildCamera::positionRubberbandingDistance)
        .Field("zoomRubberbandingDistance", &BuildCamera::zoomRubberbandingDistance)
        .Field("rubberbandingTime", &BuildCamera::rubberbandingTime);
    // A Method line puts a member function on record under a name, beside the values that a
    // template fills in. Its string is as much a part of the template contract as a field's.
    FieldRegistry::Register<BuildOrientation>()
        .Field("buildCamera", &BuildOrientation::buildCamera)
        .Field("rotateButton", &BuildOrientation::rotateButton)
        .Field("rotationCurve", &BuildOrientation::rotationCurve)
        .Method("ToggleOrientation", &BuildOrientation::ToggleOrientation);
    // Registered without fields: the registry knows the type, and there is nothing in it for a
    // template to fill.
    FieldRegistry::Register<GLDrawer>();
    FieldRegistry::Register<SortedUIGraphic>()
        .Field("selectedLayer", &SortedUIGraphic::selectedLayer)
        .Field("manager", &SortedUIGraphic::manager);
    // This type lives with the app services but is registered here along with the build scene's
    // own, so look for its names in this function.
    FieldRegistry::Register<BuildUIPositioner>()
        .Field("cam", &BuildUIPositioner::cam)
        .Field("worldSpaceCanvas", &BuildUIPositioner::worldSpaceCanvas)
        .Field("screenSpaceCanvas", &BuildUIPositioner::screenSpaceCanvas)
        .Field("dropArea", &BuildUIPositioner::dropArea)
        .Field("pickGridRect", &BuildUIPositioner::pickGridRect)
        .Field("stagingButton", &BuildUIPositioner::stagingButton)
        .Field("targetBottom_Staging", &BuildUIPositioner::targetBottom_Staging);
    FieldRegistry::Register<BuildSelector>()
        .Field("outlineColor", &BuildSelector::outlineColor)
        .Field("width", &BuildSelector::width)
        .Field("holdGridLayer", &BuildSelector::holdGridLayer)
        .Field("activeBuildGridLayer", &BuildSelector::activeBuildGridLayer)
        .Field("inactiveBuildGridLayer", &BuildSelector::inactiveBuildGridLayer)
        .Field("renderSortingManager", &BuildSelector::renderSortingManager);
    // Names count per type, so they may repeat between entries: "selectedLayer" also stands under
    // SortedUIGraphic, and "renderSortingManager" appears in four entries of this function.
    // Renaming one of them leaves the others as they are.
    FieldRegistry::Register<PartGrid>()
        .Field("partsHolder", &PartGrid::partsHolder)
        .Field("selectedLayer", &PartGrid::selectedLayer)
        .Field("renderSortingManager", &PartGrid::renderSortingManager);
    // Five entries from here on have a "selector" field: BuildGrid, HoldGrid, BuildMenus,
    // BuildState and BuildSceneManager. They are separate fields, so a template has to fill in
    // each one.
    FieldRegistry::Register<BuildGrid>()
        .Field("activeGrid", &BuildGrid::activeGrid)
        .Field("inactiveGrid", &BuildGrid::inactiveGrid)
        .Field("gridSize", &BuildGrid::gridSize)
        .Field("selector", &BuildGrid::selector);
    // The link between the two grids runs one way: HoldGrid has a field for the build grid, while
    // the BuildGrid entry names no hold grid.
    FieldRegistry::Register<HoldGrid>()
        .Field("holdGrid", &HoldGrid::holdGrid)
        .Field("blueImportLayer", &HoldGrid::blueImportLayer)
        .Field("buildGrid", &HoldGrid::buildGrid)
        .Field("selector", &HoldGrid::selector)
        .Field("magnetIconRadius", &HoldGrid::magnetIconRadius)
        .Field("magnetIconColor", &HoldGrid::magnetIconColor)
        .Field("buildLayer", &HoldGrid::buildLayer)
        .Field("holdLayer", &HoldGrid::holdLayer)
        .Field("renderSortingManager", &HoldGrid::renderSortingManager);
    // BuildCamera::FreeScreenArea measures the rectangle of the object this component sits on, not
    // one named by these fields. Moving the component to another object in the template therefore
    // changes where a design is framed.
    FieldRegistry::Register<PickGrid>()
        .Field("iconPartsHolder", &PickGrid::iconPartsHolder)
        .Field("categoriesMenu", &PickGrid::categoriesMenu)
        .Field("positioner", &PickGrid::positioner)
        .Field("backgroundButton", &PickGrid::backgroundButton)
        .Field("scrollElement", &PickGrid::scrollElement)
        .Field("pickIconsHolder", &PickGrid::pickIconsHolder)
        .Field("iconTemplate", &PickGrid::iconTemplate)
        .Field("headingTemplate", &PickGrid::headingTemplate)
        .Field("categoryOrder", &PickGrid::categoryOrder);
    FieldRegistry::Register<PickIcon>()
        .Field("rectTransform", &PickIcon::rectTransform)
        .Field("button", &PickIcon::button);
    // This menu refers to an ExpandMenu through a field, whereas SkinMenu below is one by
    // inheritance. The names "toClose" and "expanded" therefore belong to the object referred to
    // and not to this entry.
    FieldRegistry::Register<PickCategoryMenu>()
        .Field("expandMenu", &PickCategoryMenu::expandMenu)
        .Field("buttonTemplate", &PickCategoryMenu::buttonTemplate)
        .Field("syncGroup", &PickCategoryMenu::syncGroup)
        .Field("plateText", &PickCategoryMenu::plateText);
    FieldRegistry::Register<CategoryButton>()
        .Field("button", &CategoryButton::button)
        .Field("text", &CategoryButton::text)
        .Field("select", &CategoryButton::select)
        .Field("size", &CategoryButton::size);
    // Comes ahead of SkinMenu, whose entry names this type as its base, so these fields and
    // methods are already on record when that entry is made.
    FieldRegistry::Register<ExpandMenu>()
        .Field("toClose", &ExpandMenu::toClose)
        .Field("expanded", &ExpandMenu::expanded)
        .Method("Open", &ExpandMenu::Open)
        .Method("Close", &ExpandMenu::Close)
        .Method("ToggleExpanded", &ExpandMenu::ToggleExpanded);
    FieldRegistry::Register<BuildStatsDrawer>()
        .Field("partHolder", &BuildStatsDrawer::partHolder)
        .Field("stats", &BuildStatsDrawer::stats)
        .Field("massText", &BuildStatsDrawer::massText)
        .Field("thrustText", &BuildStatsDrawer::thrustText)
        .Field("thrustToWeightText", &BuildStatsDrawer::thrustToWeightText)
        .Field("heightText", &BuildStatsDrawer::heightText)
        .Field("partCountText", &BuildStatsDrawer::partCountText);
    // Mixes references into the scene with the edit commands that can be called by name. A new
    // command needs its own Method line here before template data can name it; declaring it in the
    // class is not enough.
    FieldRegistry::Register<BuildMenus>()
        .Field("pickHolder_UICamera", &BuildMenus::pickHolder_UICamera)
        .Field("pickHolder_UI", &BuildMenus::pickHolder_UI)
        .Field("stagingDrawer", &BuildMenus::stagingDrawer)
        .Field("staging", &BuildMenus::staging)
        .Field("selector", &BuildMenus::selector)
        .Field("selectMenu", &BuildMenus::selectMenu)
        .Field("unselectMenu", &BuildMenus::unselectMenu)
        .Field("colorSkins", &BuildMenus::colorSkins)
        .Field("shapeSkins", &BuildMenus::shapeSkins)
        .Field("partMenu", &BuildMenus::partMenu)
        .Field("partStatsPosition", &BuildMenus::partStatsPosition)
        .Field("statsDrawer", &BuildMenus::statsDrawer)
        .Field("symmetryDisabled", &BuildMenus::symmetryDisabled)
        .Field("symmetryEnabled", &BuildMenus::symmetryEnabled)
        .Field("symmetryButtonPc", &BuildMenus::symmetryButtonPc)
        .Method("OpenAttachedPartsMenu", &BuildMenus::OpenAttachedPartsMenu)
        .Method("RotateLeft", &BuildMenus::RotateLeft)
        .Method("RotateRight", &BuildMenus::RotateRight)
        .Method("FlipX", &BuildMenus::FlipX)
        .Method("FlipY", &BuildMenus::FlipY)
        .Method("DeleteSelected", &BuildMenus::DeleteSelected)
        .Method("CopySelected", &BuildMenus::CopySelected)
        .Method("Paste", &BuildMenus::Paste)
        .Method("SelectAll", &BuildMenus::SelectAll);
    // Ties names to enumerators, so template data can give a feature by name and does not depend
    // on its number. All four values of BuildFeature are listed; one added to the enum needs a
    // pair here as well, or it has no name to be read by.
    FieldRegistry::Enum<BuildFeature>({{"Symmetry", BuildFeature::Symmetry},
                                       {"Stages", BuildFeature::Stages},
                                       {"AreaSelect", BuildFeature::AreaSelect},
                                       {"DoubleClickSelect", BuildFeature::DoubleClickSelect}});
    // The nested Popup is registered as a type of its own, before the class that owns it. Its two
    // names are looked up in this entry, while the owner's entry holds just the "popups" field.
    FieldRegistry::Register<BuildTutorialPopups::Popup>()
        .Field("type", &BuildTutorialPopups::Popup::type)
        .Field("popup", &BuildTutorialPopups::Popup::popup);
    FieldRegistry::Register<BuildTutorialPopups>().Field("popups", &BuildTutorialPopups::popups);
    // Base links this entry to ExpandMenu's, so the inherited fields and the Open, Close and
    // ToggleExpanded methods are not listed again. A member added to ExpandMenu goes into its own
    // entry, not into this one.
    FieldRegistry::Register<SkinMenu>()
        .Base<ExpandMenu>()
        .Field("channel", &SkinMenu::channel)
        .Field("buttonTemplate", &SkinMenu::buttonTemplate);
    FieldRegistry::Register<SkinButton>()
        .Field("button", &SkinButton::button)
        .Field("image", &SkinButton::image);
    FieldRegistry::Register<AreaSelect>()
        .Field("width", &AreaSelect::width)
        .Field("layer", &AreaSelect::layer)
        .Field("renderSortingManager", &AreaSelect::renderSortingManager);
    // These links connect the build state, which BlueprintsMenu uses to take and load designs,
    // with the camera, menus, grid and selector of the scene.
    FieldRegistry::Register<BuildState>()
        .Field("buildCamera", &BuildState::buildCamera)
        .Field("buildMenus", &BuildState::buildMenus)
        .Field("buildGrid", &BuildState::buildGrid)
        .Field("selector", &BuildState::selector);
    FieldRegistry::Register<UndoManager>()
        .Field("undoButton", &UndoManager::undoButton)
        .Field("redoButton", &UndoManager::redoButton)
        .Method("UndoStep", &UndoManager::UndoStep)
        .Method("RedoStep", &UndoManager::RedoStep);
    // The scene's hub: BuildCamera finds the part picker through the "pickGrid" field of this
    // manager. If that stays empty, FreeScreenArea returns the whole screen and designs are framed
    // in its middle instead of beside the picker.
    FieldRegistry::Register<BuildSceneManager>()
        .Field("buildCamera", &BuildSceneManager::buildCamera)
        .Field("buildGridSize", &BuildSceneManager::buildGridSize)
        .Field("selector", &BuildSceneManager::selector)
        .Field("buildMenus", &BuildSceneManager::buildMenus)
        .Field("holdGrid", &BuildSceneManager::holdGrid)
        .Field("buildGrid", &BuildSceneManager::buildGrid)
        .Field("areaSelect", &BuildSceneManager::areaSelect)
        .Field("pickGrid", &BuildSceneManager::pickGrid)
        .Field("destroyPartSound", &BuildSceneManager::destroyPartSound)
        .Field("build_Input", &BuildSceneManager::build_Input)
        .Field("downloadMenu", &BuildSceneManager::downloadMenu)
        .Field("music", &BuildSceneManager::music)
        .Field("postProcessing", &BuildSceneManager::postProcessing)
        .Field("launchButton", &BuildSceneManager::launchButton)
        .Field("noFuelSourcePopup", &BuildSceneManager::noFuelSourcePopup)
        .Field("exampleRockets", &BuildSceneManager::exampleRockets)
        .Method("Launch", &BuildSceneManager::Launch)
        .Method("OpenMenu", &BuildSceneManager::OpenMenu)
        .Method("ToggleStagingMode", &BuildSceneManager::ToggleStagingMode)
        .Method("ToggleSymmetryMode", &BuildSceneManager::ToggleSymmetryMode);
    // The design is a text asset named in the scene: the record keeps its text.
    FieldRegistry::Register<ExampleRocket>()
        .Field("rocketName", &ExampleRocket::rocketName)
        .ResolvedField("json", &ExampleRocket::json,
                       [](ExampleRocket& rocket, std::string name, engine::FieldReadContext& context) {
                           // The static cast makes no check at run time. It relies on the lookup
                           // returning an asset of the type passed as typeid, so the two mentions
                           // of TextAsset must change together.
                           auto asset = std::static_pointer_cast<const engine::TextAsset>(
                               context.Asset(typeid(engine::TextAsset), name));
                           // A name with no asset behind it leaves the design text empty and does
                           // not stop the read, so code that uses an example rocket must expect an
                           // empty text. When the asset exists, the rocket receives its text and
                           // keeps no pointer to the asset.
                           rocket.json = asset ? asset->text() : std::string();
                       });
    // Another type from outside the builds folder, registered here because the tutorial works in
    // the build scene. The step popups are separate named fields, not a list as in
    // BuildTutorialPopups, so a further step needs both a member and a line here.
    FieldRegistry::Register<BuildTutorial>()
        .Field("capsulePopup", &BuildTutorial::capsulePopup)
        .Field("parachutePopup", &BuildTutorial::parachutePopup)
        .Field("fuelTankPopup", &BuildTutorial::fuelTankPopup)
        .Field("enginePopup", &BuildTutorial::enginePopup)
        .Field("separatorPopup", &BuildTutorial::separatorPopup)
        .Field("descriptionPopup", &BuildTutorial::descriptionPopup)
        .Field("infiniteArea", &BuildTutorial::infiniteArea)
        .Field("basicCategory", &BuildTutorial::basicCategory);
}

}  // namespace Tavo
