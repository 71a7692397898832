#pragma once
#include "src/builds/ExpandMenu.h"
#include "src/foundation/util/ObjectPool.h"

#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Tavo {

class Part;
class SkinButton;
class SkinModule;
struct PartTexture;

// The colour or shape texture of the selected parts. Collapsed it shows the current texture; expanded,
// every texture the selection offers. Choosing one repaints the parts that offer it in one undo step.
class SkinMenu : public ExpandMenu {
public:
    int channel = 0;  // 0 colour, 1 shape
    engine::Ref<SkinButton> buttonTemplate;

    // Redraws the buttons for the current selection; hides the menu when there is nothing to choose.
    void DrawSkinButtons();

    // The last module's current texture, then every option of the modules in their order, each once.
    // A current texture of none is left out.
    static std::vector<const PartTexture*> CollectTextures(const std::vector<SkinModule*>& modules,
                                                           int channel);

    // A tap on a button: expanded, its texture is applied; then the menu toggles.
    void OnSkinButtonClick(const PartTexture* texture);
    // Sets the texture on every selected part offering it (and their mirror parts in symmetry mode).
    void ApplyTexture(const PartTexture* texture);

    // The buttons handed out by the last draw, in order.
    std::vector<SkinButton*> ShownButtons() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Subscribe();
    ObjectPool<engine::Ref<SkinButton>>& Pool();
    void SetOnParts(const std::vector<Part*>& parts, const PartTexture* texture) const;

    std::optional<ObjectPool<engine::Ref<SkinButton>>> pool_;
    bool subscribed_ = false;
    bool drawing_ = false;
};

}  // namespace Tavo
