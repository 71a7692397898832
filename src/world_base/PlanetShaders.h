#pragma once
#include <memory>

namespace engine {
class Shader;
}

namespace Tavo {

// The programs that draw planets: the terrain chunks and the atmosphere fans, reading the properties that
// Planet::CreateTerrainMaterial and CreateAtmosphereMaterial set. Made once, on first use.
//
// Terrain (mesh channels: 0 along the surface in radians and depth 0 at the surface to 1 at the centre,
// 1 the planet texture's point, 2 the slope and texture value of the surface point):
//   _PlanetTexture the body's colour; _TextureA and _TextureB surface detail, blended from A to B as the
//   texture value goes from _Min to _Max; _TextureTerrain the rock below the surface layer, which is
//   1 / _SurfaceSize of the radius deep; _Repeat* how often each detail repeats round the circle (x) and
//   down to the centre (y); _ShadowIntensity the darkening of slopes and of depth, reaching full within
//   1 / _ShadowSize of the radius below the surface; _Fog blended over everything by its alpha.
// Atmosphere (channel 0: round the fan and 0 at the centre to 1 at the edge):
//   _GradientTex air from the ground (bottom row) to space (top row), over the outer part of the fan that
//   _GradientMultiplier (radius / gradient height) leaves; _CouldTex clouds in the band from _CloudStartY
//   (in the same units), _CloudSizeY bands per fan radius, _CloudSizeX repeats round, drifted by _PosX and
//   shown at _Alpha.
class PlanetShaders {
public:
    PlanetShaders() = delete;

    static std::shared_ptr<engine::Shader> Terrain();
    static std::shared_ptr<engine::Shader> Atmosphere();
};

}  // namespace Tavo
