// Rocket data as a sharing download may bring it: Base64 text of gzip. The decoders refuse what they
// can't read, never write past the output bound, and give back what they read exactly.
#include "fuzz/FuzzSupport.h"

#include "src/foundation/io/Base64.h"
#include "src/foundation/io/GzipBytes.h"
#include "src/foundation/io/GzipError.h"

#include <span>
#include <string>
#include <vector>

using namespace Tavo;

namespace {

constexpr std::size_t kBound = 1 << 20;

// Decompresses within the bound; what it reads packs and unpacks to the same bytes.
void CheckGzip(std::span<const std::uint8_t> bytes) {
    try {
        const std::vector<std::uint8_t> plain = GzipBytes::Decompress(bytes, kBound);
        FuzzCheck(plain.size() <= kBound, "decompressed within the bound");
        FuzzCheck(GzipBytes::Decompress(GzipBytes::Compress(plain), kBound) == plain,
                  "decompressed bytes pack and unpack unchanged");
    } catch (const GzipError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    if (const auto decoded = Base64::Decode(text)) {
        FuzzCheck(Base64::Encode(*decoded) == text, "accepted Base64 is canonical");
        CheckGzip(*decoded);
    }
    CheckGzip(std::span(data, size));
    return 0;
}
