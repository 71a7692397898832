// The INI text of language files: read, written, and the written text read again must hold the same
// sections, keys and values (each value line compared without its surrounding blanks, which the reader
// trims only at a line's end).
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"

#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

std::string Trimmed(std::string_view value) {
    std::string out;
    while (true) {
        const std::size_t end = value.find('\n');
        std::string_view line = value.substr(0, end);
        const std::size_t first = line.find_first_not_of(" \t\r");
        const std::size_t last = line.find_last_not_of(" \t\r");
        out += first == std::string_view::npos ? std::string_view{} : line.substr(first, last - first + 1);
        if (end == std::string_view::npos) return out;
        out += '\n';
        value.remove_prefix(end + 1);
    }
}

// Section, key and value of every entry in order.
std::vector<std::string> Entries(const IniParser& parser) {
    std::vector<std::string> out;
    for (const auto& [name, section] : parser.data().sections()) {
        out.push_back("[" + name + "]");
        for (const auto& [key, value] : section->values()) out.push_back(key + "=" + Trimmed(value.value));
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
    FuzzCheck(Entries(again) == read, "written INI text reads back to the same entries");
    return 0;
}
