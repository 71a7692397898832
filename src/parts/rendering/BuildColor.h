#pragma once
#include "src/parts/rendering/ColorModule.h"

namespace Tavo {

// A tint shown only while the build scene is open; white elsewhere.
class BuildColor : public ColorModule {
public:
    engine::Color buildColor = engine::Color::White();

    engine::Color GetColor() const override;
};

}  // namespace Tavo
