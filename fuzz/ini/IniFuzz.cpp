// The INI text of language files: read and written, the written text must read back to the same
// sections, keys, values and comments (each comment at the entry or section it stood at), and writing
// that again must give the same text.
#include "fuzz/FuzzSupport.h"

#include "src/translations/IniFormatError.h"
#include "src/translations/IniParser.h"
#include "src/translations/TextLines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

// A comment as the writer puts it back: every line after a "# " marker, which the reader keeps as a
// leading blank; a line that already began with a blank is written without another.
std::optional<std::string> AsWritten(const std::optional<std::string>& comment) {
    if (!comment) return comment;
    std::string out;
    std::size_t start = 0;
    while (start < comment->size()) {
        std::size_t end = comment->find('\n', start);
        if (end == std::string::npos) end = comment->size();
        const std::string_view line = std::string_view(*comment).substr(start, end - start);
        if (!line.empty() && TextLines::WhiteSpaceAt(line, 0) == 0) out += ' ';
        out.append(line);
        if (end < comment->size()) out += '\n';
        start = end + 1;
    }
    return out;
}

// Every section and entry in order: names, keys, values and where each comment stands.
std::vector<std::string> Layout(const IniParser& parser, bool asWritten) {
    std::vector<std::string> out;
    const auto comment = [&](const std::optional<std::string>& c) {
        const std::optional<std::string> shown = asWritten ? AsWritten(c) : c;
        return shown ? "#" + *shown : std::string("-");
    };
    for (const auto& [name, section] : parser.data().sections()) {
        out.push_back("[" + name + "]" + comment(section->comment));
        for (const auto& [key, value] : section->values())
            out.push_back(key + "=" + value.value + comment(value.commentBefore) +
                          comment(value.commentAfter));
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
        read = Layout(parser, true);
        written = parser.ToText();
    } catch (const IniFormatError&) {
        return 0;
    }
    IniParser again(written);
    FuzzCheck(Layout(again, false) == read,
              "written INI text reads back to the same sections, keys, values and comments");
    FuzzCheck(again.ToText() == written, "written INI text, read and written again, is the same text");
    return 0;
}
