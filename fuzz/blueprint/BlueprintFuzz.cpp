// "Blueprint.txt" of a blueprint folder: saved designs, the world's build in progress and shared designs
// all come from outside. A design read and written again must read back to the same text.
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonRoundTrip.h"

#include "src/world/saves/Blueprint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tavo::RoundTrip<Tavo::Blueprint>(Tavo::FuzzText(data, size));
    return 0;
}
