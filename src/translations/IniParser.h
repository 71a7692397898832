#pragma once
#include "src/translations/IniData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// Reads the hand-edited INI text of language files into an IniData tree and writes such a tree back as
// text. Sections in square brackets; entries of a key, "=" and a value; comments after ";", "//" or "#";
// a multi-line value is the same key repeated on consecutive entries. No escapes, no quoting: a value
// ends at the first comment marker. Comments and blank lines before entries are kept for the writer.
class IniParser {
public:
    IniParser() = default;
    // Throws IniFormatError for a section header without "]".
    explicit IniParser(std::string_view text);

    // Created empty, and put last, when new.
    IniSection& GetSection(const std::string& name) { return data_.GetSection(name); }
    // The global section (entries before the first header) is not among them.
    std::vector<std::string> GetSectionNames() const { return data_.GetSectionNames(); }

    // Sections one blank line apart, entries indented by four blanks, comments as "# " lines.
    std::string ToText();

    IniData& data() { return data_; }
    const IniData& data() const { return data_; }

private:
    void Parse(std::string_view text);

    void WriteBlankLine();
    void EnsureBlankLines(int count);
    void WriteComment(const std::optional<std::string>& comment, bool mayAddBlankLine);
    void WriteCommentLine(std::string_view line);
    void WriteEntryLine(const std::string& key, std::string_view value);
    void WriteTrailingPart(const IniValue& value);
    void WriteMultiLineValue(const std::string& key, const IniValue& value);

    IniData data_;
    std::string iniTextBuilder;  // the writer's output
    int whitelines = 0;          // blank lines written since the last entry line or section header
};

}  // namespace Tavo
