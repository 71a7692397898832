// Numbers players type into the teleport menu's longitude and height fields.
#include "fuzz/FuzzSupport.h"

#include "src/world/scene/TeleportMenu.h"

#include <cmath>
#include <string>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = World::TeleportMenu::ReadNumber(std::string(FuzzText(data, size)));
    // The clamps that follow let a NaN through unchanged, so the reader must never give one.
    FuzzCheck(!std::isnan(value), "a typed number read as NaN");
    return 0;
}
