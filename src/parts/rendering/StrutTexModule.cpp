#include "src/parts/rendering/StrutTexModule.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace Tavo {

namespace {

// Rounds repeat counts whose fraction passes a quarter up.
constexpr float kRoundUpBias = 0.25f;

// Height over width of the reference's first image; NaN when there is no usable one.
float ReferenceAspect(const ColorTexture* reference) {
    if (!reference || reference->colorTex.textures.empty()) return NAN;
    const engine::Sprite* sprite = reference->colorTex.textures.front().texture.get();
    const engine::Texture* image = sprite ? sprite->texture().get() : nullptr;
    if (!image || image->width() <= 0 || image->height() <= 0) return NAN;
    return static_cast<float>(image->height()) / static_cast<float>(image->width());
}

}  // namespace

void StrutTexModule::Initialize() {
    input.OnChange() += engine::Handler<>::Bind(this, &StrutTexModule::UpdateLength);
}

void StrutTexModule::UpdateLength() {
    const float asked = input.Value();
    const float aspect = ReferenceAspect(reference.get());
    float length = asked;
    if (std::isfinite(aspect)) {
        const float borders =
            reference->colorTex.border_Bottom.uvSize + reference->colorTex.border_Top.uvSize;
        const float repeats = std::nearbyint((asked / aspect - borders) / (1.0f - borders) + kRoundUpBias);
        length = aspect * (borders + (1.0f - borders) * repeats);
        // Borders filling the whole image, or no repeat and no border, give no usable length: the strut
        // is then drawn as asked.
        if (!(borders < 1.0f) || !std::isfinite(length) || length == 0.0f) length = asked;
    }
    output.SetValue(length);
    // The zero z scale is kept: the engine inverts a zero scale as zero.
    transform()->SetLocalScale({1.0f, length == asked ? 1.0f : asked / length, 0.0f});
}

}  // namespace Tavo
