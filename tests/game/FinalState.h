#pragma once
// What a run leaves, as named values precise to the bit, so that two runs can be compared and their first
// difference named: numbers as exact hexadecimal floats, files byte for byte. A field that holds the real
// clock (a date, a wall-clock play time) is blanked by name in files, since no two runs can share it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Tavo::testing {

class FinalState {
public:
    // Exactly, in hexadecimal: two numbers with the same text have the same bits.
    static std::string Exact(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%a", value);
        return text;
    }
    void Add(const std::string& name, double value) { values[name] = Exact(value); }
    void Add(const std::string& name, std::string value) { values[name] = std::move(value); }
    // A file's bytes, with the values of `realClockFields` blanked wherever they appear as "field": value.
    void AddFile(const std::string& name, std::string bytes,
                 const std::vector<std::string>& realClockFields) {
        for (const std::string& field : realClockFields) Blank(bytes, field);
        values["file " + name] = std::move(bytes);
    }

    // The first name, in name order, whose value differs or that only one side has; empty when equal.
    static std::string FirstDifference(const FinalState& a, const FinalState& b) {
        auto i = a.values.begin();
        auto j = b.values.begin();
        while (i != a.values.end() || j != b.values.end()) {
            if (j == b.values.end() || (i != a.values.end() && i->first < j->first))
                return i->first + " only in the first run";
            if (i == a.values.end() || j->first < i->first) return j->first + " only in the second run";
            if (i->second != j->second) return i->first + ": " + Contrast(i->second, j->second);
            ++i;
            ++j;
        }
        return "";
    }

    // One entry after another: the name's line, the value's length in bytes on a line, the value, a newline.
    void Write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        for (const auto& [name, value] : values) out << name << '\n' << value.size() << '\n' << value << '\n';
    }
    // What Write wrote; an unreadable or cut entry ends the record there.
    static FinalState Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        FinalState state;
        std::string name;
        std::size_t size = 0;
        while (std::getline(in, name) && in >> size && in.get() == '\n') {
            std::string value(size, '\0');
            if (!in.read(value.data(), static_cast<std::streamsize>(size)) || in.get() != '\n') break;
            state.values[name] = std::move(value);
        }
        return state;
    }

    std::map<std::string, std::string> values;

private:
    // The value after "field": (spaces allowed), up to the next comma, brace or line end.
    static void Blank(std::string& text, const std::string& field) {
        const std::string key = "\"" + field + "\"";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
            std::size_t from = at + key.size();
            while (from < text.size() && text[from] == ' ') ++from;
            if (from == text.size() || text[from] != ':') continue;
            ++from;
            while (from < text.size() && text[from] == ' ') ++from;
            std::size_t to = from;
            while (to < text.size() && !std::strchr(",}]\r\n", text[to])) ++to;
            text.replace(from, to - from, "(real clock)");
        }
    }

    // Short values whole; long ones by the line and byte where they part, with a little of each around it.
    static std::string Contrast(const std::string& a, const std::string& b) {
        constexpr std::size_t kShort = 80;
        if (a.size() <= kShort && b.size() <= kShort) return a + " against " + b;
        const auto parted = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        const std::size_t at = static_cast<std::size_t>(parted.first - a.begin());
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(a.begin(), parted.first, '\n'));
        const std::size_t from = at < 20 ? 0 : at - 20;
        std::ostringstream out;
        out << "line " << line << ", byte " << at << ": \"" << a.substr(from, 60) << "\" against \""
            << b.substr(from, 60) << "\"";
        return out.str();
    }
};

}  // namespace Tavo::testing
