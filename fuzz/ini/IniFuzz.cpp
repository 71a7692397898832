// The INI text of language files: read, written, and the written text read again must hold the same
// sections, keys and value lines, and after a few more writings the text must no longer change.
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

// Section and key of every entry in order, with the number of lines of its value.
std::vector<std::string> Entries(const IniParser& parser) {
    std::vector<std::string> out;
    for (const auto& [name, section] : parser.data().sections()) {
        out.push_back("[" + name + "]");
        for (const auto& [key, value] : section->values())
            out.push_back(key + "=" +
                          std::to_string(std::count(value.value.begin(), value.value.end(), '\n')));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = FuzzText(data, size);
    std::vector<std::string> read;
    std::string written;
    try {
        IniParser parser(text);
        read = Entries(parser);
        written = parser.ToText();
    } catch (const IniFormatError&) {
        return 0;
    }
    IniParser again(written);
    FuzzCheck(Entries(again) == read, "written INI text reads back to the same sections, keys and lines");
    // The reader trims blanks (Unicode ones too) that the first text may have kept before a comment, one
    // place per reading; a few writings on, the text must stay as it is.
    std::string previous = written;
    for (int round = 0; round < 8; ++round) {
        std::string next = IniParser(previous).ToText();
        if (next == previous) return 0;
        previous = std::move(next);
    }
    FuzzCheck(false, "written INI text settles after a few readings");
    return 0;
}
