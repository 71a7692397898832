#pragma once

namespace engine {

// One mode a display offers: a size in pixels and how often it refreshes (0 when it does not say).
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

}  // namespace engine
