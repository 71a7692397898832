#pragma once
#include "src/parts/rendering/SizeMode.h"

namespace Tavo {

// The bottom or top border of a part texture: rows that keep their proportions while the middle stretches.
struct BorderData {
    float uvSize = 0.0f;  // share of the image height (0..1); 0 is no border
    SizeMode sizeMode = SizeMode::Aspect;
    float size = 0.5f;  // height on the part in Fixed mode
};

}  // namespace Tavo
