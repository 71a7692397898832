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
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeView.h"

#include "engine/core/templates/FieldRegistry.h"

namespace Tavo {
namespace {

using engine::FieldRegistry;

// The tech tree's item records ("*.record.json") and the tree itself, a component of its template.
void RegisterTechTree() {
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
    FieldRegistry::Register<TT_Element>()
        .Field("name_ID", &TT_Element::name_ID)
        .Field("parent_Name_ID", &TT_Element::parent_Name_ID)
        .Field("anchor", &TT_Element::anchor);
    FieldRegistry::Register<TechTreeBuilder>();
    FieldRegistry::Register<TechTree>()
        .Field("creator", &TechTree::creator)
        .Field("elements", &TechTree::elements);
    FieldRegistry::Register<TechTreeView::Root>()
        .Field("codeName", &TechTreeView::Root::codeName)
        .Field("position", &TechTreeView::Root::position);
    FieldRegistry::Register<TechTreeView>().Field("roots", &TechTreeView::roots);
}

// The astronaut roster.
void RegisterRoster() {
    FieldRegistry::Register<AstronautManager>().Field("selfManageSaving",
                                                      &AstronautManager::selfManageSaving);
}

// The tech tree panel and its nodes.
void RegisterTechTreePanel() {}

// The space-centre hub.
void RegisterHub() {}

}  // namespace

void CareerFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    BuildFields::Register();
    RegisterTechTree();
    FieldRegistry::Register<FeatureAvailability>()
        .Field("careerOnly", &FeatureAvailability::careerOnly)
        .Field("sandboxOnly", &FeatureAvailability::sandboxOnly);
    FieldRegistry::Register<Career::CareerMarker>();
    RegisterRoster();
    RegisterTechTreePanel();
    RegisterHub();
}

}  // namespace Tavo
