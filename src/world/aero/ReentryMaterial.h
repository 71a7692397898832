#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace Tavo::World::Drag {

// The material re-entry flames draw with: the painted strip (tools/texgen) with projective uv0, tinted from
// dull orange to white as "_Temperature" rises from 0 to 1, faded by the vertex colour's blue (the side
// fades) times its alpha (the fade from the surface), by "_Opacity" and out towards the tail; added over what
// lies behind, with no depth test. Made on first use and shared by every flame mesh.
class ReentryMaterial {
public:
    static constexpr std::string_view kShaderName = "Kestrel/Reentry";
    static constexpr std::string_view kTextureName = "Reentry_Strip";

    static const std::shared_ptr<engine::Material>& Shared();
};

}  // namespace Tavo::World::Drag
