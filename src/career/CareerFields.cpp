/*
 * Ties the string keys used by career templates and item records to the C++ members they fill.
 * Register is the single entry: it runs the build scene's registration first, then the groups for
 * the tech tree data, the roster, the tech tree panel and the hub. The groups share no state but
 * the registry itself, and each registers whole types in one chained expression. A new template
 * field on one of these types needs its own entry here.
 */
#include "src/career/CareerFields.h"

#include "src/builds/BuildFields.h"
#include "src/career/AstronautManager.h"
#include "src/career/CareerMarker.h"
#include "src/career/FeatureAvailability.h"
#include "src/career/InfoAsset.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TT_Element.h"
#include "src/career/TechTree.h"
#include "src/career/UpgradeAsset.h"
#include "src/app/services/CameraManager.h"
#include "src/career/hub/HubLayout.h"
#include "src/career/hub/HubSceneManager.h"
#include "src/input/BasicMenu.h"
#include "src/input/GameInputScreen.h"
#include "src/parts/rendering/PostProcessing.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/SpaceCenter.h"
#include "src/world/environment/EnvironmentManager.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeInfoNode.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeUpgradeNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/stats/StatsMenu.h"

#include "engine/core/Transform.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The tech tree's item records ("*.record.json") and the tree itself, a component of its template.
void RegisterTechTree() {
    // The string is the key in the data, the member pointer the place its value goes. The compiler
    // checks the pointer but not the string, so a misspelt key still builds. When a member is
    // renamed, keep its string unchanged, or data written under the old key no longer matches.
    FieldRegistry::Register<PartsUnlockAsset>()
        .Field("displayName", &PartsUnlockAsset::displayName)
        .Field("parts", &PartsUnlockAsset::parts)
        .Field("center", &PartsUnlockAsset::center)
        .Field("cost", &PartsUnlockAsset::cost);
    FieldRegistry::Register<UpgradeAsset>()
        .Field("title", &UpgradeAsset::title)
        .Field("description", &UpgradeAsset::description)
        .Field("cost", &UpgradeAsset::cost);
    FieldRegistry::Register<InfoAsset>().Field("title", &InfoAsset::title).Field("info", &InfoAsset::info);
    // An element refers to its parent by name through `parent_Name_ID`, not by nesting, so the two
    // name keys have to agree across the elements of a tree.
    FieldRegistry::Register<TT_Element>()
        .Field("name_ID", &TT_Element::name_ID)
        .Field("parent_Name_ID", &TT_Element::parent_Name_ID)
        .Field("anchor", &TT_Element::anchor);
    FieldRegistry::Register<TechTree>()
        .Field("creator", &TechTree::creator)
        .Field("elements", &TechTree::elements);
    // A nested record type needs a registration of its own. This one describes a single root; the
    // view that holds the `roots` list is registered with the panel.
    FieldRegistry::Register<TechTreeView::Root>()
        .Field("codeName", &TechTreeView::Root::codeName)
        .Field("position", &TechTreeView::Root::position);
}

// The astronaut roster.
void RegisterRoster() {
    // Just the saving switch is a template setting. `crew_Build` and `state` are filled while the
    // game runs and are left out on purpose of the template data. A template that doesn't set the
    // switch keeps the member's default, false, and OnStart then loads nothing.
    FieldRegistry::Register<AstronautManager>().Field("selfManageSaving",
                                                      &AstronautManager::selfManageSaving);
}

// The tech tree panel, its nodes and the builder's templates and line colours.
void RegisterTechTreePanel() {
    // Four prefabs and three colours, all set from the template, so the look of the tree can
    // change without touching code.
    FieldRegistry::Register<TechTreeBuilder>()
        .Field("partsPrefab", &TechTreeBuilder::partsPrefab)
        .Field("upgradePrefab", &TechTreeBuilder::upgradePrefab)
        .Field("infoPrefab", &TechTreeBuilder::infoPrefab)
        .Field("linePrefab", &TechTreeBuilder::linePrefab)
        .Field("lockedColor", &TechTreeBuilder::lockedColor)
        .Field("unlockedColor", &TechTreeBuilder::unlockedColor)
        .Field("completeColor", &TechTreeBuilder::completeColor);
    FieldRegistry::Register<TechTreeView>()
        .Field("treeHolder", &TechTreeView::treeHolder)
        .Field("selectedHolder", &TechTreeView::selectedHolder)
        .Field("tabBackground", &TechTreeView::tabBackground)
        .Field("viewScroller", &TechTreeView::viewScroller)
        .Field("roots", &TechTreeView::roots);
    // Holds the fields shared by the three node kinds below. A field added here belongs to all of
    // them through their Base link.
    FieldRegistry::Register<TechTreeNode>()
        .Field("element", &TechTreeNode::element)
        .Field("unselectedHolder", &TechTreeNode::unselectedHolder)
        .Field("selectedHolder", &TechTreeNode::selectedHolder)
        .Field("locked", &TechTreeNode::locked)
        .Field("grayOut", &TechTreeNode::grayOut);
    // Base names TechTreeNode as the parent type, so its five fields, such as `element` and
    // `locked`, are not listed again. Listing one here too would give the same key two
    // registrations.
    FieldRegistry::Register<TechTreePartsNode>()
        .Base<TechTreeNode>()
        .Field("partPreview", &TechTreePartsNode::partPreview)
        .Field("costTextSelected", &TechTreePartsNode::costTextSelected)
        .Field("statsMenu", &TechTreePartsNode::statsMenu)
        .Field("buyButton", &TechTreePartsNode::buyButton);
    // This kind has both `costText` and `costTextSelected`, while the parts node has just the
    // latter, so a template of one kind can't be turned into the other by changing its type alone.
    FieldRegistry::Register<TechTreeUpgradeNode>()
        .Base<TechTreeNode>()
        .Field("title", &TechTreeUpgradeNode::title)
        .Field("description", &TechTreeUpgradeNode::description)
        .Field("costText", &TechTreeUpgradeNode::costText)
        .Field("costTextSelected", &TechTreeUpgradeNode::costTextSelected)
        .Field("selectedTitle", &TechTreeUpgradeNode::selectedTitle)
        .Field("buyButton", &TechTreeUpgradeNode::buyButton);
    // The info node has no cost text and no buy button, unlike the other two kinds.
    FieldRegistry::Register<TechTreeInfoNode>()
        .Base<TechTreeNode>()
        .Field("title", &TechTreeInfoNode::title)
        .Field("info", &TechTreeInfoNode::info);
}

// The space-centre hub.
void RegisterHub() {
    // Registers methods as well as fields. Each method is known by its string, so renaming one in
    // C++ is harmless as long as the string stays, while removing one also means dropping it from
    // the data that names it.
    FieldRegistry::Register<HubSceneManager>()
        .Field("fundsTexts", &HubSceneManager::fundsTexts)
        .Field("funds", &HubSceneManager::funds)
        .Field("researchButtonText", &HubSceneManager::researchButtonText)
        .Field("researchTab", &HubSceneManager::researchTab)
        .Field("tree_Research", &HubSceneManager::tree_Research)
        .Field("spaceCenter", &HubSceneManager::spaceCenter)
        .Field("worldCamera", &HubSceneManager::worldCamera)
        .Field("environment", &HubSceneManager::environment)
        .Field("postProcessing", &HubSceneManager::postProcessing)
        .Field("hub_Input", &HubSceneManager::hub_Input)
        .Field("challengesInfo", &HubSceneManager::challengesInfo)
        .Field("challengesInfoTitle", &HubSceneManager::challengesInfoTitle)
        .Field("challengesInfoText", &HubSceneManager::challengesInfoText)
        .Field("challengesButtonText", &HubSceneManager::challengesButtonText)
        .Field("challengesTab", &HubSceneManager::challengesTab)
        .Field("challengesScroller", &HubSceneManager::challengesScroller)
        .Field("planetTitlePrefab", &HubSceneManager::planetTitlePrefab)
        .Field("resumeGameButton", &HubSceneManager::resumeGameButton)
        .Field("challengesButton", &HubSceneManager::challengesButton)
        .Field("astronautsButton", &HubSceneManager::astronautsButton)
        .Field("tutorialsButton", &HubSceneManager::tutorialsButton)
        .Method("OpenResearch", &HubSceneManager::OpenResearch)
        .Method("CloseResearch", &HubSceneManager::CloseResearch)
        .Method("OpenAchievements", &HubSceneManager::OpenAchievements)
        .Method("OpenAstronauts", &HubSceneManager::OpenAstronauts)
        .Method("OpenTutorials", &HubSceneManager::OpenTutorials)
        .Method("EnterBuild", &HubSceneManager::EnterBuild)
        .Method("ResumeGame", &HubSceneManager::ResumeGame)
        .Method("ExitToMainMenu", &HubSceneManager::ExitToMainMenu)
        .Method("OpenMenu", &HubSceneManager::OpenMenu);
    // `spaceCenter` and `worldCamera` are also keys of HubSceneManager. They belong to separate
    // members of separate types, so setting them on one component does not set them on the other.
    FieldRegistry::Register<HubLayout>()
        .Field("buttons", &HubLayout::buttons)
        .Field("topPlates", &HubLayout::topPlates)
        .Field("spaceCenter", &HubLayout::spaceCenter)
        .Field("worldCamera", &HubLayout::worldCamera);
}

}  // namespace

// Put new groups below the guard, so that they too run once.
void CareerFields::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that came back here from within the registration would
    // return at once. The flag is a plain bool without a lock, which fits a single call at
    // start-up.
    done = true;

    BuildFields::Register();
    RegisterTechTree();
    FieldRegistry::Register<FeatureAvailability>()
        .Field("careerOnly", &FeatureAvailability::careerOnly)
        .Field("sandboxOnly", &FeatureAvailability::sandboxOnly);
    // Registers the type with no fields: there is nothing to set on it, but the registry still
    // learns of it.
    FieldRegistry::Register<Career::CareerMarker>();
    RegisterRoster();
    RegisterTechTreePanel();
    RegisterHub();
}

}  // namespace Tavo
