#pragma once
#include "src/career/hub/TechTreeNode.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RawImage;
}

namespace Tavo {

class StatsMenu;
class TextAdapter;
class VariantRef;

// A node selling one part variant or a parts pack: a picture of the parts, their statistics and a price.
class TechTreePartsNode : public TechTreeNode {
public:
    // Preview height in pixels; it is shown at half that.
    static constexpr int kPreviewHeight = 260;

    // Template fields.
    engine::Ref<engine::RawImage> partPreview;
    engine::Ref<TextAdapter> costTextSelected;
    engine::Ref<StatsMenu> statsMenu;
    engine::Ref<Button> buyButton;

    std::shared_ptr<const I_TechTreeData> data;  // a VariantRef or a PartsUnlockAsset
    std::string displayName;
    double cost = 0.0;  // funds

    const I_TechTreeData* Data() const override { return data.get(); }
    void RefreshDisplay() override { UpdateDisplay(); }

    void Initialize(const std::vector<VariantRef>& variants, bool centerIcon, std::string name, double price,
                    std::shared_ptr<const I_TechTreeData> item);
    void UpdateDisplay();
    void OnBuyClicked();

private:
    void OnBought();
    void SetupPreview(const std::vector<VariantRef>& variants, bool centerIcon);
    void SetupStats();
};

}  // namespace Tavo
