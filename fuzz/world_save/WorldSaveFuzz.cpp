// The files of a world save folder and the addresses inside them. The first byte picks the file; a record
// read from the rest and written again must read back to the same text.
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonRoundTrip.h"

#include "src/world/saves/WorldAddress.h"
#include "src/world/saves/WorldSave.h"

#include "src/foundation/io/JsonFiles.h"

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace Tavo;

namespace {

void Address(std::string_view text) {
    int index = 0;
    if (WorldAddress::TryParseRocketIndex(text, index))
        FuzzCheck(index >= 0, "a rocket index is never negative");
    if (WorldAddress::TryParseFlagIndex(text, index)) {
        FuzzCheck(index >= 0, "a flag index is never negative");
        int again = -1;
        FuzzCheck(WorldAddress::TryParseFlagIndex(WorldAddress::FlagAddress(index), again) && again == index,
                  "a flag address reads back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = FuzzText(data + 1, size - 1);
    switch (data[0] % 8) {
        case 0:
            RoundTrip<std::vector<RocketSave>>(text);
            break;
        case 1:
            RoundTrip<Astronauts>(text);
            break;
        case 2:
            RoundTrip<WorldState>(text);
            break;
        case 3:
            RoundTrip<std::map<int, Branch>>(text);
            break;
        case 4:
            RoundTrip<std::vector<LogId>>(text);
            break;
        case 5:
            RoundTrip<CareerState>(text);
            break;
        case 6:
            RoundTrip<std::string>(text);
            break;
        default:
            Address(text);
            break;
    }
    return 0;
}
