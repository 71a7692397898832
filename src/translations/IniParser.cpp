#include "src/translations/IniParser.h"
#include "src/translations/IniFormatError.h"
#include "src/translations/TextLines.h"

#include <string>

namespace Tavo {

namespace {

std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
    return TextLines::WhiteSpaceAt(text, at);
}

bool StartsWithWhiteSpace(std::string_view text) {
    return !text.empty() && WhiteSpaceAt(text, 0) > 0;
}

std::size_t LeadingWhiteSpace(std::string_view line) {
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t n = WhiteSpaceAt(line, begin);
        if (n == 0) break;
        begin += n;
    }
    return begin;
}

std::string_view Trim(std::string_view line) {
    const std::size_t begin = LeadingWhiteSpace(line);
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

bool EndsInWhiteSpace(std::string_view line) {
    if (line.empty()) return false;
    const std::string_view trimmed = Trim(line);
    return trimmed.empty() || trimmed.data() + trimmed.size() != line.data() + line.size();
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
                WriteMultiLineValue(key, value);
            }
            first = false;
        }
    }
    return std::move(iniTextBuilder);
}

void IniParser::WriteMultiLineValue(const std::string& key, const IniValue& value) {
    EnsureBlankLines(1);
    // Only "\n" joins the lines: a line may end in a lone "\r" of its own.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = value.value.find('\n', start);
        pieces.push_back(
            std::string_view(value.value).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // The trailing comment was read from the first line, and only there is it read again: a later line's
    // comment is dropped. Its further lines (a comment given in code) follow the block.
    std::optional<std::string> firstLine, furtherLines;
    if (value.commentAfter) {
        const std::size_t lineEnd = value.commentAfter->find('\n');
        firstLine = value.commentAfter->substr(0, lineEnd);
        if (lineEnd != std::string::npos && !firstLine->empty() && firstLine->back() == '\r')
            firstLine->pop_back();
        if (lineEnd != std::string::npos) furtherLines = value.commentAfter->substr(lineEnd + 1);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        WriteEntryLine(key, pieces[i]);
        if (i == 0 && firstLine) {
            WriteComment(firstLine, false);
            continue;
        }
        // The reader trims a line; blanks at the end of a later line survive only before a comment
        // marker, and that line's comment is dropped again.
        if (i > 0 && EndsInWhiteSpace(pieces[i])) iniTextBuilder += '#';
        iniTextBuilder += '\n';
    }
    if (furtherLines && !furtherLines->empty()) WriteComment(furtherLines, false);
    WriteBlankLine();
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
