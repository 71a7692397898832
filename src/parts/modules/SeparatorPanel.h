#pragma once
#include "src/ui/widgets/I_InitializePartModule.h"

#include "src/foundation/variables/Float_Reference.h"
#include "src/parts/rendering/ColorTexture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Transform;
}

namespace Tavo {

class PipeMesh;

// The small panel and arrow on a separator: placed by the separator's height, shown only while the part
// keeps its plain colour texture, and turned so that its lit side faces the light.
class SeparatorPanel : public engine::Behaviour, public I_InitializePartModule {
public:
    SeparatorPanel() { SkipFrameCallbacks(); }

    Variables::Float_Reference height;  // m, the separator's height
    engine::Ref<engine::Transform> panel;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<PipeMesh> pipeMesh;
    std::shared_ptr<const ColorTexture> defaultTexture;  // the plain look; any other texture hides both

    std::int32_t Priority() const override { return 0; }
    void Initialize() override;

    // Points the panel's lit side at the light; the part calls it after rebuilding its meshes.
    virtual void FlipToLight();

private:
    void UpdatePanelPosition();
    void UpdatePanelVisibility();
};

}  // namespace Tavo
