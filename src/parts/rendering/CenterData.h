#pragma once
#include "src/parts/rendering/CenterMode.h"
#include "src/parts/rendering/SizeMode.h"

namespace Tavo {

// How the middle of a part texture covers the stretch between its borders.
struct CenterData {
    CenterMode mode = CenterMode::Stretch;
    SizeMode sizeMode = SizeMode::Aspect;
    float size = 0.5f;               // natural height of the middle in Fixed mode
    float logoHeightPercent = 0.5f;  // the logo's place from the bottom (0) to the top (1) of the middle
    bool scaleLogoToFit = false;     // shrink a logo taller than 85 % of the middle
};

}  // namespace Tavo
