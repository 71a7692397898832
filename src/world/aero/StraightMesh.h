#pragma once
#include "src/world/aero/BasicMeshData.h"

#include "engine/math/Vector2.h"

#include <array>

namespace Tavo::World::Drag {

// A flame sheet of two profile rows: the surface, and `size` (spread, depth) away from it.
struct StraightMesh : BasicMeshData {
    engine::Vector2 size{0.2f, 0.6f};

    std::array<engine::Vector2, 2> GetPoints() const { return {engine::Vector2(0, 0), size}; }
};

}  // namespace Tavo::World::Drag
