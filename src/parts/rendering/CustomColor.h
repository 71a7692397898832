#pragma once
#include "src/parts/rendering/ColorModule.h"

namespace Tavo {

// A fixed tint.
class CustomColor : public ColorModule {
public:
    engine::Color color = engine::Color::White();

    engine::Color GetColor() const override { return color; }
};

}  // namespace Tavo
