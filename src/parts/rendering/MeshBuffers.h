#pragma once
#include "src/parts/rendering/PartTextureSet.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <vector>

namespace Tavo {

// The vertex data a mesh module collects before the mesh base hands it to the engine mesh. Coordinates
// carry the vertex's projective weight q as (a q, b q, q).
struct MeshBuffers {
    std::vector<engine::Vector3> vertices;            // local, z = 0
    std::array<std::vector<engine::Vector3>, 3> uvs;  // colour, shape and shadow layers (channels 0..2)
    std::vector<engine::Color> colors;                // tint
    std::vector<engine::Vector3> shading;             // channel 5: (s q, 0, q)
    std::vector<engine::Vector3> cutWidth;            // channel 3: (across q, width q, q)
    std::vector<PartTextureSet> textures;             // one per quad, in quad order
};

}  // namespace Tavo
