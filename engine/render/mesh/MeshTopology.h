#pragma once

namespace engine {

// How a sub-mesh's index list groups vertices.
enum class MeshTopology {
    Triangles,  // three indices a triangle
    Quads,      // four indices a quad (corners in order round the edge), drawn as two triangles
};

}  // namespace engine
