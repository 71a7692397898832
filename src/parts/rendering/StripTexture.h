#pragma once
#include <memory>
#include <string_view>

namespace engine {
class Texture;
}

namespace Tavo {

// The painted strips that flames draw with (tools/texgen), found by resource name and repeating across.
class StripTexture {
public:
    // Null when there is none of that name (a build tree without its generated folder) or it cannot be
    // decoded; `what` names the flame in the log, said once per name.
    static std::shared_ptr<engine::Texture> Load(std::string_view name, std::string_view what);
};

}  // namespace Tavo
