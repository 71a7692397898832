// The INI text of language files: read, written, and the written text read again must hold the same
// sections, keys, value lines and values.
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

// Section and key of every entry in order, with the number of lines of its value, or with the value.
std::vector<std::string> Entries(const IniParser& parser, bool values) {
    std::vector<std::string> out;
    for (const auto& [name, section] : parser.data().sections()) {
        out.push_back("[" + name + "]");
        for (const auto& [key, value] : section->values())
            out.push_back(key + "=" +
                          (values
                               ? value.value
                               : std::to_string(std::count(value.value.begin(), value.value.end(), '\n'))));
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
        read = Entries(parser, false);
        written = parser.ToText();
    } catch (const IniFormatError&) {
        return 0;
    }
    IniParser again(written);
    FuzzCheck(Entries(again, false) == read,
              "written INI text reads back to the same sections, keys and lines");
    // The reader trims blanks (Unicode ones too) where the first text may have kept them, so the values
    // are compared from the second writing on, when nothing is left to trim.
    IniParser third(again.ToText());
    FuzzCheck(Entries(third, true) == Entries(again, true), "written INI values read back the same");
    return 0;
}
