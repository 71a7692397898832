/*
 * Fills an upgrade card and carries out its purchase. Initialize stores the asset, sets the texts
 * that later refreshes leave alone and hooks up the buy button; UpdateDisplay redoes whatever
 * depends on the node being unlockable. A click passes through OnBuyClicked to the career's
 * TryBuy, which is handed OnBought as its callback.
 */
#include "src/career/hub/TechTreeUpgradeNode.h"

#include "src/career/CareerManager.h"
#include "src/career/UpgradeAsset.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/Units.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Handler.h"

#include <cmath>

namespace Tavo {
namespace {

constexpr float kDeselectAfterBuySeconds = 0.1f;
// Prices at or below this many funds are shown as free.
constexpr double kFreeCost = 0.001;

}  // namespace

const I_TechTreeData* TechTreeUpgradeNode::Data() const {
    return data.get();
}

std::string TechTreeUpgradeNode::CostText() const {
    const double cost = data ? data->cost : 0.0;
    // The magnitude is compared, so 0.0005 gives "-" while -5 is still formatted as money.
    return std::abs(cost) > kFreeCost ? Units::FormatMoney(cost) : std::string("-");
}

void TechTreeUpgradeNode::Initialize(std::shared_ptr<const UpgradeAsset> asset) {
    data = std::move(asset);
    if (TextAdapter* text = description.Get()) text->SetText(data ? data->description : std::string());
    if (TextAdapter* text = costTextSelected.Get()) text->SetText(CostText());
    if (Button* buy = buyButton.Get())
        buy->onClick += engine::Handler<>::Bind(this, &TechTreeUpgradeNode::OnBuyClicked);
    UpdateDisplay();
}

void TechTreeUpgradeNode::UpdateDisplay() {
    const bool unlockable = Unlockable();
    const std::string shownTitle = unlockable && data ? data->title : std::string("??");
    for (TextAdapter* text : {title.Get(), selectedTitle.Get()})
        if (text) text->SetText(shownTitle);
    if (TextAdapter* text = costText.Get()) text->SetText(unlockable ? CostText() : std::string());
    if (Button* buy = buyButton.Get()) buy->SetEnabled(unlockable && data && !data->IsComplete());
}

void TechTreeUpgradeNode::OnBuyClicked() {
    // Checked again here rather than relying on the button's state; OnBought dereferences data
    // without a check of its own.
    if (!data || !Unlockable() || data->IsComplete()) return;
    if (CareerManager* career = CareerManager::main.Get()) career->TryBuy(data->cost, [this] { OnBought(); });
}

void TechTreeUpgradeNode::OnBought() {
    if (CareerManager* career = CareerManager::main.Get()) career->UnlockUpgrade(data->CodeName());
    // With a node selected, the view deselects that one whatever is passed, and ignores the call
    // while animating.
    if (TechTreeView* view = treeView.Get()) view->ToggleSelect(this, kDeselectAfterBuySeconds);
    UpdateDisplay();
    OnCompleted();
}

}  // namespace Tavo
