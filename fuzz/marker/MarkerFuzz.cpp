// The small marker files with which the game remembers what it has done ("<time>|<start count>"), as a
// player or a crash may leave them: checked, renewed when damaged, and readable afterwards.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/FilePath.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <chrono>
#include <exception>
#include <string>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    static engine::testing::ScopedDataFolder folder;
    const FilePath marker = FileLocations::GetMarkerFile("Fuzz");
    try {
        marker.GetFolder().CreateFolder();
        marker.WriteText(text);
        (void)FileLocations::TryRenewMarker("Fuzz", std::chrono::hours(24), 3, true);
        FuzzCheck(marker.FileExists(), "a checked marker stays");
        (void)FileLocations::TryMarkFirstTime("Fuzz");
        // Whatever it held before, the marker is now current: a second check a year wide sees no damage.
        FuzzCheck(!FileLocations::TryRenewMarker("Fuzz", std::chrono::hours(24 * 365), 1 << 30, true),
                  "a checked marker is current afterwards");
    } catch (const std::exception&) {
        FuzzCheck(false, "marker files never throw");
    }
    return 0;
}
