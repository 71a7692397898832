#pragma once
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace Tavo {

class Planet;

// The drawn part of one terrain chunk: a fan mesh from the planet centre to the surface, on the chunk
// object (a copy of the chunk template with a MeshFilter and a MeshRenderer), which sits at the mesh's
// offset from the planet centre. UV channel 2 holds the slope and texture value of each surface point; with
// terrain UVs channel 0 runs along the surface and channel 1 maps the planet texture.
class Chunk : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> mesh;

    void Build(const Planet& planet, double from, double size, int count, bool useTerrainUV,
               std::shared_ptr<engine::Material> material);
};

}  // namespace Tavo
