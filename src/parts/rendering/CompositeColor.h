#pragma once
#include "src/parts/rendering/ColorModule.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

// The product of other tints, channel by channel (alpha too); white for none.
class CompositeColor : public ColorModule {
public:
    std::vector<engine::Ref<ColorModule>> colors;

    // An entry naming no source (or a destroyed one) counts as white.
    engine::Color GetColor() const override;
};

}  // namespace Tavo
