// Every settings record and small record file the game keeps as JSON. The first byte picks the record;
// a record read from the rest and written again must read back to the same text.
#include "fuzz/FuzzSupport.h"

#include "src/app/CommunityLinksData.h"
#include "src/app/VideoSettingsData.h"
#include "src/audio/AudioSettingsData.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/input/KeybindingsData.h"
#include "src/translations/LanguageReference.h"
#include "src/world_base/LegacyLaunchPad.h"
#include "src/world_base/SolarSystemSettings.h"
#include "src/world_base/SpaceCenterData.h"
#include "src/world_base/WorldSettings.h"

#include <exception>
#include <optional>
#include <string>

using namespace Tavo;

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    std::optional<T> read;
    try {
        read = JsonFiles::FromJson<T>(text);
    } catch (const std::exception&) {
        return;  // a broken file: the game logs it and keeps the defaults
    }
    if (!read) return;
    const std::string written = JsonFiles::ToJson(*read, true);
    std::optional<T> again;
    try {
        again = JsonFiles::FromJson<T>(written);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), e.what());
        FuzzCheck(false, "a written record reads back");
    }
    FuzzCheck(again.has_value(), "a written record reads back");
    FuzzCheck(JsonFiles::ToJson(*again, true) == written, "a written record reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = FuzzText(data + 1, size - 1);
    switch (data[0] % 9) {
        case 0:
            RoundTrip<VideoSettingsData>(text);
            break;
        case 1:
            RoundTrip<AudioSettingsData>(text);
            break;
        case 2:
            RoundTrip<KeybindingsData>(text);
            break;
        case 3:
            RoundTrip<LanguageReference>(text);
            break;
        case 4:
            RoundTrip<CommunityLinksData>(text);
            break;
        case 5:
            RoundTrip<SolarSystemSettings>(text);
            break;
        case 6:
            RoundTrip<SpaceCenterData>(text);
            break;
        case 7:
            RoundTrip<LegacyLaunchPad>(text);
            break;
        default:
            RoundTrip<WorldSettings>(text);
            break;
    }
    return 0;
}
