#pragma once
#include "engine/math/Matrix4x4.h"

#include <cstdint>

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Renderer;
class Texture;

// One sub-mesh drawn with one material. Renderers fill the geometry part; the frame fills the camera
// matrices and the keys it sorted by. Pointers live for the frame that drew them.
struct DrawCall {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;  // values over the material's; may be null
    const Texture* mainTexture = nullptr;          // over "_MainTex" (a sprite's image, a text page)
    Matrix4x4 model = Matrix4x4::Identity();
    int materialIndex = 0;
    bool depth = true;  // false: neither tested nor written, whatever the shader says (full-screen passes)

    // Set by the frame.
    const Renderer* renderer = nullptr;  // null for immediate draws
    Matrix4x4 view = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
    int renderQueue = 0;
    int sortingLayer = 0;  // the layer's drawing position
    int sortingOrder = 0;
    float distance = 0;  // from the camera along its view, for back-to-front order
};

}  // namespace engine
