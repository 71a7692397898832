#pragma once
#include "src/career/hub/TechTreeNode.h"

#include <memory>
#include <string>

namespace Tavo {

class TextAdapter;
class UpgradeAsset;

// A node selling an upgrade: its title and price show once it may be bought ("??" until then).
class TechTreeUpgradeNode : public TechTreeNode {
public:
    // Template fields.
    engine::Ref<TextAdapter> title;
    engine::Ref<TextAdapter> selectedTitle;  // the card's heading while selected; optional
    engine::Ref<TextAdapter> description;
    engine::Ref<TextAdapter> costText;
    engine::Ref<TextAdapter> costTextSelected;
    engine::Ref<Button> buyButton;

    std::shared_ptr<const UpgradeAsset> data;

    const I_TechTreeData* Data() const override;
    void RefreshDisplay() override { UpdateDisplay(); }

    void Initialize(std::shared_ptr<const UpgradeAsset> asset);
    void UpdateDisplay();
    void OnBuyClicked();
    // The price in funds, or "-" for a free upgrade.
    std::string CostText() const;

private:
    void OnBought();
};

}  // namespace Tavo
