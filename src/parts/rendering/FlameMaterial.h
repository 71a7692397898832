#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace Tavo {

// The material exhaust flames draw with: the unlit shader's texture x colour x vertex colour with
// projective uv0, blended additively so flames glow over what lies behind them, on the strip texture our
// build paints (tools/texgen). Made on first use and shared by every flame.
class FlameMaterial {
public:
    static constexpr std::string_view kShaderName = "Kestrel/Flame";
    static constexpr std::string_view kTextureName = "Flame_Strip";

    // Without the strip texture (a build tree without its generated folder) it draws plain white, says so
    // once in the log, and looks for the texture again at the next call.
    static const std::shared_ptr<engine::Material>& Shared();
};

}  // namespace Tavo
