/*
 * Keeps a node's lock marker, image colours and button in step with the career rules. SetupParents
 * subscribes Refresh to the node's own onComplete and its parents', so one purchase updates the
 * node and its direct children. Call it after the node's item and grayOut list are filled, since
 * the first Refresh reads both.
 */
#include "src/career/hub/TechTreeNode.h"

#include "src/app/services/SpaceCenterHub.h"
#include "src/career/TechTreeRules.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/I_TechTreeData.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tavo {

engine::Color TechTreeNode::Gray(engine::Color color) {
    const float l = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    return {l, l, l, color.a};
}

bool TechTreeNode::Unlockable() const {
    const I_TechTreeData* data = Data();
    return data && TechTreeRules::IsUnlockable(*data);
}

void TechTreeNode::SetupParents(TechTreeView* view, const std::vector<TechTreeNode*>& parents) {
    treeView = view;
    Refresh();
    onComplete += engine::Handler<>::Bind(this, &TechTreeNode::Refresh);
    for (TechTreeNode* parent : parents)
        if (parent) parent->onComplete += engine::Handler<>::Bind(this, &TechTreeNode::Refresh);
}

void TechTreeNode::Refresh() {
    const bool unlockable = Unlockable();
    if (engine::SceneObject* marker = locked.Get()) marker->SetActive(!unlockable);

    // Colours are captured once, before any recolouring; a later capture could record grey as the
    // original. Images added to grayOut afterwards have no entry and are not recoloured.
    if (grayOutColors.empty())
        for (const engine::Ref<engine::Image>& image : grayOut) {
            // A missing image still takes an entry, which keeps the two lists aligned by index.
            const engine::Color own = image ? image->color() : engine::Color::White();
            grayOutColors.emplace_back(Gray(own), own);
        }
    const I_TechTreeData* data = Data();
    const bool gray = data && data->GrayOut();
    for (std::size_t i = 0; i < grayOut.size() && i < grayOutColors.size(); ++i)
        if (engine::Image* image = grayOut[i].Get())
            image->SetColor(gray ? grayOutColors[i].first : grayOutColors[i].second);

    RefreshDisplay();
    if (Button* face = element.Get()) face->SetEnabled(unlockable);
}

// Nodes and lines refresh before the hub rewrites its progress text.
void TechTreeNode::OnCompleted() {
    onComplete.Invoke();
    if (SpaceCenterHub* hub = SpaceCenterHub::main.Get()) hub->UpdateCareerProgressText();
}

}  // namespace Tavo
