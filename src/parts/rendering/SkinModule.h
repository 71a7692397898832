#pragma once
#include "src/parts/rendering/ColorTexture.h"
#include "src/parts/rendering/ShapeTexture.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "src/foundation/variables/String_Reference.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

class PipeMesh;
struct PartTexture;

// Lets the player repaint a part with the colour and shape textures of its skin tag. The choice lives in
// two text variables of the part, so it is saved with it, and is applied to the part's pipe meshes; an
// unknown name shows each mesh's own texture and is kept as it is.
class SkinModule : public engine::Behaviour, public I_InitializePartModule {
public:
    static constexpr int kColorChannel = 0;
    static constexpr int kShapeChannel = 1;

    SkinModule() { SkipFrameCallbacks(); }

    std::string skinTag;
    std::vector<engine::Ref<PipeMesh>> meshModules;  // the first also tells the current choice
    Variables::String_Reference colorTextureName;
    Variables::String_Reference shapeTextureName;
    bool disableColorSelect = false;
    bool disableShapeSelect = false;
    // Per mesh module, its textures when the module was set up.
    std::vector<std::shared_ptr<const ColorTexture>> defaultColorTextures;
    std::vector<std::shared_ptr<const ShapeTexture>> defaultShapeTextures;

    // After the meshes.
    std::int32_t Priority() const override { return -10; }
    void Initialize() override;

    // The installed textures carrying the tag, in the loader's order, each as its first texture; none for
    // a switched-off channel or one other than colour and shape.
    std::vector<const PartTexture*> GetTextureOptions(int channel) const;
    // The first mesh's current colour or shape texture, as its first texture; none without a mesh or
    // texture. Only channels 0 and 1 exist.
    const PartTexture* GetTexture(int channel) const;
    // Stores the choice by its asset's name; a texture that is not offered changes nothing.
    void SetTexture(int channel, const PartTexture* texture);

private:
    struct Option {
        const std::string* name;
        const PartTexture* texture;
    };
    std::vector<Option> Options(int channel) const;
    void ApplyColor();
    void ApplyShape();
};

}  // namespace Tavo
