#pragma once
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine::testing {

// The whole shot's mean of its three channels, 0 to 255.
inline double MeanBrightness(const Texture& shot) {
    double sum = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const Color32 p = shot.GetPixel(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
        }
    return sum / (static_cast<double>(shot.width()) * shot.height());
}

}  // namespace engine::testing
