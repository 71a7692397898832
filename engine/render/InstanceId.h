#pragma once
#include <atomic>

namespace engine {

// A process-wide unique, increasing number for assets (materials, textures, meshes); names of material
// copies carry it.
inline int NextInstanceId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
