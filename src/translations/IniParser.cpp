#include "src/translations/IniParser.h"
#include "src/translations/IniFormatError.h"
#include "src/translations/TextLines.h"

#include <string>

namespace Tavo {

namespace {

// Bytes of the UTF-8 character at `at` when it is white space (the Unicode White_Space set, as
// hand-edited files may hold no-break or ideographic spaces), else 0.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    const std::size_t left = text.size() - at;
    if (c == 0xC2 && left >= 2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
    if (left < 3) return 0;
    const unsigned char c1 = byte(at + 1), c2 = byte(at + 2);
    if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;  // U+1680
    if (c == 0xE2 && c1 == 0x80 && ((c2 >= 0x80 && c2 <= 0x8A) || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF))
        return 3;                                         // U+2000-200A, 2028, 2029, 202F
    if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;  // U+3000
    return 0;
}

bool StartsWithWhiteSpace(std::string_view text) {
    return !text.empty() && WhiteSpaceAt(text, 0) > 0;
}

std::string_view Trim(std::string_view line) {
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t n = WhiteSpaceAt(line, begin);
        if (n == 0) break;
        begin += n;
    }
    // White space can only be found going forwards, so remember where the last non-blank run ended.
    std::size_t end = begin;
    for (std::size_t at = begin; at < line.size();) {
        const std::size_t n = WhiteSpaceAt(line, at);
        if (n > 0) {
            at += n;
        } else {
            ++at;
            while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
            end = at;
        }
    }
    return line.substr(begin, end - begin);
}

bool IsBlank(std::string_view line) {
    return Trim(line).empty();
}

// The comment marker that begins at `at`, tested in the order ";", "//", "#": its length, or 0.
std::size_t CommentMarkerAt(std::string_view line, std::size_t at) {
    if (line[at] == ';') return 1;
    if (line.compare(at, 2, "//") == 0) return 2;
    if (line[at] == '#') return 1;
    return 0;
}

}  // namespace

IniParser::IniParser(std::string_view text) {
    Parse(text);
}

void IniParser::Parse(std::string_view text) {
    IniSection* current = &data_.globals;
    std::string pendingComment;
    int pendingBlankLines = 0;

    int lineNumber = 0;
    for (std::string_view rawLine : TextLines::Split(text)) {
        ++lineNumber;
        if (IsBlank(rawLine)) {
            ++pendingBlankLines;
            continue;
        }
        const std::string_view line = Trim(rawLine);

        if (const std::size_t marker = CommentMarkerAt(line, 0)) {
            // The blank after the marker stays: the writer puts it back as "# ".
            pendingComment.append(line.substr(marker));
            pendingComment += '\n';
            continue;
        }

        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            if (close == std::string_view::npos)
                throw IniFormatError("Line " + std::to_string(lineNumber) + ": section header without \"]\"");
            current = &data_.GetSection(std::string(line.substr(1, close - 1)));
            if (!pendingComment.empty()) current->comment = std::move(pendingComment);
            pendingComment.clear();
            pendingBlankLines = 0;
            continue;
        }

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;  // not an entry: ignored, pending comments carry on

        const std::string key(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        std::optional<std::string> commentAfter;
        for (std::size_t at = 0; at < value.size(); ++at) {
            if (const std::size_t marker = CommentMarkerAt(value, at)) {
                commentAfter = std::string(value.substr(at + marker));
                value = value.substr(0, at);
                break;
            }
        }

        if (IniValue* existing = current->GetValue(key)) {
            // A continuation line: its own trailing comment is dropped, and what is pending goes on to the
            // next new entry.
            existing->value += '\n';
            existing->value.append(value);
            continue;
        }
        IniValue entry{std::string(value)};
        entry.commentAfter = std::move(commentAfter);
        entry.blankLinesBefore = pendingBlankLines;
        if (!pendingComment.empty()) entry.commentBefore = std::move(pendingComment);
        current->SetValue(key, std::move(entry));
        pendingComment.clear();
        pendingBlankLines = 0;
    }
}

std::string IniParser::ToText() {
    iniTextBuilder.clear();
    whitelines = 0;
    for (const auto& [name, section] : data_.sections()) {
        WriteComment(section->comment, true);
        if (!iniTextBuilder.empty()) EnsureBlankLines(1);
        iniTextBuilder += '[';
        iniTextBuilder += name;
        iniTextBuilder += "]\n";
        whitelines = 0;

        bool first = true;
        for (const auto& [key, value] : section->values()) {
            if (!first && value.blankLinesBefore > 0) EnsureBlankLines(value.blankLinesBefore);
            WriteComment(value.commentBefore, !first);
            if (value.value.find('\n') == std::string::npos) {
                WriteEntryLine(key, value.value);
                WriteTrailingPart(value);
            } else {
                EnsureBlankLines(1);
                const std::vector<std::string_view> pieces = TextLines::Split(value.value);
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    WriteEntryLine(key, pieces[i]);
                    if (i + 1 < pieces.size()) iniTextBuilder += '\n';
                }
                WriteTrailingPart(value);
                WriteBlankLine();
            }
            first = false;
        }
    }
    return std::move(iniTextBuilder);
}

void IniParser::WriteBlankLine() {
    iniTextBuilder += '\n';
    ++whitelines;
}

void IniParser::EnsureBlankLines(int count) {
    for (int i = whitelines; i < count; ++i) WriteBlankLine();
}

void IniParser::WriteComment(const std::optional<std::string>& comment, bool mayAddBlankLine) {
    if (!comment) return;
    if (whitelines == 0 && mayAddBlankLine) WriteBlankLine();
    std::string_view text = *comment;
    // Read comments end each line with "\n"; that last break ends a line rather than opening another.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    for (std::string_view line : TextLines::Split(text)) WriteCommentLine(line);
}

void IniParser::WriteCommentLine(std::string_view line) {
    // A comment read back keeps the blank that followed its marker; writing "# " before it again would
    // add one more blank on every round trip.
    iniTextBuilder += StartsWithWhiteSpace(line) ? "#" : "# ";
    iniTextBuilder.append(line);
    iniTextBuilder += '\n';
}

void IniParser::WriteEntryLine(const std::string& key, std::string_view value) {
    iniTextBuilder += "    ";
    iniTextBuilder += key;
    iniTextBuilder += '=';
    iniTextBuilder.append(value);
    whitelines = 0;
}

void IniParser::WriteTrailingPart(const IniValue& value) {
    if (!value.commentAfter) {
        iniTextBuilder += '\n';
        return;
    }
    // The first comment line continues the entry's line.
    WriteComment(value.commentAfter, false);
}

}  // namespace Tavo
