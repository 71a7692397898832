// Links from outside the game, typed into the link dialog or handed over as app links, down to the rocket
// id that goes into a request path. The input is the text itself and, after a first line break, a text
// checked against the sharing site named by the first line.
#include "fuzz/FuzzSupport.h"

#include "src/sharing/ShareLink.h"

#include <optional>
#include <string>

using namespace Tavo;

namespace {

void CheckId(const std::optional<std::string>& id) {
    if (!id) return;
    FuzzCheck(ShareLink::IsRocketId(*id), "only well-formed ids come out");
    FuzzCheck(id->find_first_of("/%.?#") == std::string::npos, "an id never reaches outside its path piece");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    const std::optional<std::string> linkId = ShareLink::RocketIdOfLink(text);
    CheckId(linkId);
    const std::optional<std::string> enteredId =
        ShareLink::RocketIdOfEnteredText(text, "https://share.kestrel.test");
    CheckId(enteredId);
    if (enteredId)
        FuzzCheck(enteredId == linkId, "the dialog takes the id an app link of the same text gives");
    if (const std::size_t line = text.find('\n'); line != std::string_view::npos) {
        const std::optional<std::string> id =
            ShareLink::RocketIdOfEnteredText(text.substr(line + 1), text.substr(0, line));
        CheckId(id);
    }
    return 0;
}
