#pragma once
#include "src/career/hub/TechTreeNode.h"

#include <memory>

namespace Tavo {

class InfoAsset;
class TextAdapter;

// A card of text in the tree, never bought: opening it counts as reading it, which refreshes the nodes
// above it.
class TechTreeInfoNode : public TechTreeNode {
public:
    // Template fields.
    engine::Ref<TextAdapter> title;
    engine::Ref<TextAdapter> info;

    std::shared_ptr<const InfoAsset> data;

    const I_TechTreeData* Data() const override;
    void RefreshDisplay() override { UpdateDisplay(); }
    void OnSelect() override;

    void Initialize(std::shared_ptr<const InfoAsset> asset);
    void UpdateDisplay();
};

}  // namespace Tavo
