#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A template, record or other asset file that cannot be used as it is. The message names the file and,
// where it applies, the object path and field: "Parts/Tank.template.json: Tank/Nozzle: Engine.thrust: ...".
class AssetError : public std::runtime_error {
public:
    explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
