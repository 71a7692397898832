/*
 * Fills a card for one part variant or a pack of parts and carries out its purchase. Initialize
 * stores the item, then builds the preview, price, stats and buy button from it. A click passes
 * through OnBuyClicked to the career manager's TryBuy, whose callback OnBought records the unlock,
 * sends the card back and announces completion.
 */
#include "src/career/hub/TechTreePartsNode.h"

#include "src/app/Base.h"
#include "src/career/CareerManager.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/TechTreeRules.h"
#include "src/career/hub/TechTreeView.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/Units.h"
#include "src/parts/VariantRef.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PartDrawSettings.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {
namespace {

// Bought and sent back into the tree after this delay.
constexpr float kDeselectAfterBuySeconds = 0.1f;

// Unlockable parts show in their own colours; locked ones are tinted black at quarter opacity,
// leaving a faint silhouette.
const engine::Color kPreviewUnlocked{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kPreviewLocked{0.0f, 0.0f, 0.0f, 0.25f};

}  // namespace

// Order matters: SetupStats and UpdateDisplay read data, so it is stored first. The stats rows
// must exist before their images are gathered into grayOut, and that has to happen before the
// node's first Refresh, which captures the colours.
void TechTreePartsNode::Initialize(const std::vector<VariantRef>& variants, bool centerIcon, std::string name,
                                   double price, std::shared_ptr<const I_TechTreeData> item) {
    displayName = std::move(name);
    data = std::move(item);
    cost = price;
    SetupPreview(variants, centerIcon);
    if (TextAdapter* text = costTextSelected.Get()) text->SetText(Units::FormatMoney(cost));
    SetupStats();
    if (StatsMenu* menu = statsMenu.Get())
        for (engine::Image* image : menu->sceneObject()->GetComponentsInChildren<engine::Image>(true))
            grayOut.emplace_back(image);
    if (Button* buy = buyButton.Get())
        buy->onClick += engine::Handler<>::Bind(this, &TechTreePartsNode::OnBuyClicked);
    UpdateDisplay();
}

void TechTreePartsNode::SetupPreview(const std::vector<VariantRef>& variants, bool centerIcon) {
    engine::RawImage* preview = partPreview.Get();
    PartIconRenderer* renderer = PartIconRenderer::main.Get();
    if (!preview || !renderer || variants.empty()) return;
    // The icon widens by half its height for each further variant: one gives 1, two give 1.5,
    // three give 2.
    const float aspect = 0.5f * static_cast<float>(variants.size()) + 0.5f;
    std::shared_ptr<engine::Texture> icon =
        renderer->CreatePartIcon_TechTree(variants, kPreviewHeight, centerIcon, aspect);
    if (!icon) return;
    // Half the icon's pixels, shrunk to the template's box where a wide pack would spill out of the node.
    if (auto* rect = preview->sceneObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 box = rect->sizeDelta();
        engine::Vector2 size{static_cast<float>(icon->width()) * 0.5f,
                             static_cast<float>(icon->height()) * 0.5f};
        // One factor scales both sides, so the proportions hold, and it never exceeds 1, so small
        // icons are not enlarged. A 400 by 200 icon halves to 200 by 100; in a 150 by 150 box the
        // factor is 0.75, giving 150 by 75. A box side of zero sets no limit.
        float shrink = 1.0f;
        if (size.x > box.x && box.x > 0.0f) shrink = std::min(shrink, box.x / size.x);
        if (size.y > box.y && box.y > 0.0f) shrink = std::min(shrink, box.y / size.y);
        rect->SetSizeDelta(size * shrink);
    }
    preview->SetTexture(std::move(icon));
}

// A variant's rows are drawn by a real part, created just for that; a pack shows only its title.
// If no part can be created, the menu is not opened.
void TechTreePartsNode::SetupStats() {
    StatsMenu* menu = statsMenu.Get();
    if (!menu) return;
    const auto always = [] { return true; };
    if (const auto* variant = dynamic_cast<const VariantRef*>(data.get())) {
        PartsLoader* loader = Base::partsLoader.Get();
        Part* part = loader && variant->part ? loader->CreatePart(*variant, false) : nullptr;
        if (!part) return;
        menu->Open(
            always, [part](StatsMenu& m) { part->DrawPartStats({part}, m, PartDrawSettings::PickGrid); },
            true);
        // Only its rows were wanted: the part goes at once, without an explosion.
        engine::DestroyImmediate(part->sceneObject());
    } else if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(data.get())) {
        const std::string title = pack->displayName;
        menu->Open(
            always, [title](StatsMenu& m) { m.DrawTitle(title); }, true);
    }
}

void TechTreePartsNode::UpdateDisplay() {
    const bool unlockable = Unlockable();
    if (engine::RawImage* preview = partPreview.Get())
        preview->SetColor(unlockable ? kPreviewUnlocked : kPreviewLocked);
    // A completed item keeps its bright preview but can no longer be bought.
    if (Button* buy = buyButton.Get()) buy->SetEnabled(unlockable && data && !data->IsComplete());
}

void TechTreePartsNode::OnBuyClicked() {
    // Checked again here because the state may have changed since the button was last updated.
    if (!data || !Unlockable() || data->IsComplete()) return;
    if (CareerManager* career = CareerManager::main.Get()) career->TryBuy(cost, [this] { OnBought(); });
}

// The unlock is recorded first, so the display update and the completion handlers run against the
// new career state. A variant is unlocked as a part, a pack by its name ID as an upgrade.
void TechTreePartsNode::OnBought() {
    CareerManager* career = CareerManager::main.Get();
    if (career) {
        if (const auto* variant = dynamic_cast<const VariantRef*>(data.get()))
            career->UnlockPart(*variant);
        else if (const auto* pack = dynamic_cast<const PartsUnlockAsset*>(data.get()))
            career->UnlockUpgrade(pack->Name_ID());
    }
    if (TechTreeView* view = treeView.Get()) view->ToggleSelect(this, kDeselectAfterBuySeconds);
    UpdateDisplay();
    OnCompleted();
}

}  // namespace Tavo
