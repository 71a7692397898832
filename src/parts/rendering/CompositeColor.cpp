/*
 * Starts from white, the neutral factor, and recurses into its sources, which must not lead back
 * here.
 */
#include "src/parts/rendering/CompositeColor.h"

namespace Tavo {

engine::Color CompositeColor::GetColor() const {
    engine::Color product = engine::Color::White();
    for (const engine::Ref<ColorModule>& source : colors)
        if (const ColorModule* module = source.Get()) product = product * module->GetColor();
    return product;
}

}  // namespace Tavo
