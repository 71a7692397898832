#pragma once
#include <memory>

namespace engine {
class Shader;
}

namespace Tavo {

// The programs parts are drawn with. Made once, on first use. All test and write depth, 1 minus the
// part's depth, so that higher depths are nearer and cover lower ones.
//
// Part (channels 0, 1, 2 the colour, shape and shadow layers; 4 the burn profile; 5 the shading depth;
// each divided by its third component): _ColorTexture times the vertex tint, relief from _ShapeTexture
// (mid-grey leaves the colour), darkened by the alpha of _ShadowTexture times _Intensity and lifted by
// _AmbientLight, burnt on the flow side by the profile _Offset at _Opacity. Depth _BaseDepth + shading ×
// _DepthMultiplier. Model, ModelNormals: _ColorTex lit against _LightNormal (local) by the mesh normals,
// respectively by the object-space _NormalTex, plus _AmbientLight. Depth _DepthStart, changing by _DepthM per
// unit of z towards the camera.
class PartShaders {
public:
    PartShaders() = delete;

    static std::shared_ptr<engine::Shader> Part();
    static std::shared_ptr<engine::Shader> Model();
    static std::shared_ptr<engine::Shader> ModelNormals();
};

}  // namespace Tavo
