#include "engine/device/ShareSheet.h"

#include <stdexcept>

namespace engine {

bool ShareSheet::IsAvailable() {
    return false;
}

void ShareSheet::Share(const std::string&, const std::vector<std::uint8_t>&, const std::string&) {
    throw std::runtime_error("this device has no share sheet");
}

}  // namespace engine
