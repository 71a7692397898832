// The sharing service's answers come from outside: a login, an upload or a download answer (the first
// byte picks which, the rest is the answer's text), read as the client reads them. Whatever the text, a
// reader gives a usable value or throws; a downloaded design is written again and reads back the same.
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonRoundTrip.h"

#include "src/sharing/RocketData.h"
#include "src/sharing/SharingRequester.h"
#include "src/world/saves/Blueprint.h"

#include "src/foundation/io/JsonFiles.h"

#include "engine/device/OpenURL.h"

#include <exception>

using namespace Tavo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = FuzzText(data, size);
    if (input.empty()) return 0;
    const std::string_view text = input.substr(1);
    try {
        switch (static_cast<unsigned char>(input.front()) % 3) {
            case 0: {
                const SharingRequester::LoginAnswer login = SharingRequester::ReadLoginAnswer(text);
                FuzzCheck(!login.loginToken.empty(), "a login gives a token");
                break;
            }
            case 1:
                FuzzCheck(engine::IsSecureWebAddress(SharingRequester::ReadUploadAnswer(text)),
                          "an upload gives an https link");
                break;
            default: {
                const Blueprint blueprint = SharingRequester::ReadDownloadAnswer(text);
                RoundTrip<Blueprint>(JsonFiles::ToJson(blueprint));
                break;
            }
        }
    } catch (const std::exception&) {
        // A refused answer: the operation fails.
    }
    // The text as rocket data on its own: decoded within the bound, and encoded again to the same text.
    if (const std::optional<std::string> json = RocketData::Decode(text)) {
        FuzzCheck(json->size() <= RocketData::kMaxDecodedBytes, "decoded within the bound");
        FuzzCheck(RocketData::Decode(RocketData::Encode(*json)) == *json, "rocket data encodes back");
    }
    return 0;
}
