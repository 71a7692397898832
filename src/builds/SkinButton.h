#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace Tavo {

class Button;
struct PartTexture;

// One texture choice of a skin menu: a button showing the texture's picture.
class SkinButton : public engine::Behaviour {
public:
    SkinButton() { SkipFrameCallbacks(); }

    engine::Ref<Button> button;
    engine::Ref<engine::Image> image;

    const PartTexture* texture() const { return texture_; }
    // Shows the texture's icon; a texture without one shows its first layer's whole image.
    void SetTexture(const PartTexture* texture);

private:
    const PartTexture* texture_ = nullptr;
};

}  // namespace Tavo
