/*
 * Turns formula text into a FormulaProgram by reading each line once, character by character, with
 * no separate token step. Compile hands each line that isn't skipped to a LineCompiler of its own,
 * whose open name, number, target and call start out empty. Step collects characters into a name
 * or number, the marks "=", "(", "," and ")" turn these into a target, a call or arguments, and
 * ")" makes Bind append one command. Variables, slots and commands are shared by reference, so a
 * name has the same slot on each line and commands keep the order of the text.
 */
#include "src/world/terrain/FormulaCompiler.h"

#include "src/world/terrain/HeightMap.h"

#include "src/foundation/logging/MsgLogger.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavo {

namespace {

using Operation = FormulaProgram::Operation;
using Command = FormulaProgram::Command;

// Either a number or a name, as `isNumber` tells; the other value field keeps its default.
// EndArgument fills it by position, so the order of the fields matters.
struct Argument {
    bool isNumber = false;
    double number = 0.0;
    std::string text;
};

std::string Position(int line, int column) {
    return "[" + std::to_string(line) + ":" + std::to_string(column) + "]: ";
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// Letters start names. Characters beyond ASCII only ever appear inside names, so they count as letters.
bool StartsName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Bytes of the UTF-8 character starting with `lead`; a stray continuation byte counts as one.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Compiles one line; the compiler keeps what lines share: the variables.
class LineCompiler {
public:
    LineCompiler(int line, MsgLogger& log, const HeightMapLookup& heightMaps,
                 std::vector<std::string>& variables, std::unordered_map<std::string, std::size_t>& slots,
                 std::vector<Command>& commands)
        : line_(line),
          log_(log),
          heightMaps_(heightMaps),
          variables_(variables),
          slots_(slots),
          commands_(commands) {}

    void Compile(std::string_view text) {
        int column = 0;  // UTF-16 units before the current character
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = std::min(CharacterLength(lead), text.size() - i);
            const std::string_view character = text.substr(i, length);
            // Columns don't count bytes: in "é(" the "é" takes two bytes but "(" is at column 2.
            ++column;
            Step(lead, character, column);
            if (length == 4) ++column;  // outside the basic plane: two UTF-16 units
            i += length;
        }
        // A name or number still open at the end of the line, or a call never closed, is dropped.
    }

private:
    void Step(unsigned char c, std::string_view character, int column) {
        // An open name takes everything except the marks tested here, so names may hold digits and
        // inner spaces: "Big Hills 2" is one name. Outside a call "," and ")" become part of it
        // too.
        if (name_) {
            if (c == '(') return OpenCall(column);
            if (c == '=') return Assign();
            if (call_ && (c == ',' || c == ')')) return EndArgument(c, column);
            name_->append(character);
            return;
        }
        if (number_) {
            if (call_ && (c == ',' || c == ')')) return EndArgument(c, column);
            // A second dot fails at its own column; other bad characters are only noticed by
            // ParseNumber when the argument ends. "1e3" passes both and reads as 1000.
            if (c == '.' && number_->find('.') != std::string::npos)
                throw std::runtime_error(Position(line_, column) + "Already found dot in number");
            number_->append(character);
            return;
        }
        if (StartsName(c)) {
            name_ = std::string(character);
            return;
        }
        if (IsDigit(c)) {
            number_ = std::string(character);
            return;
        }
        if (c == '(') return OpenCall(column);
        if (call_ && (c == ',' || c == ')')) return EndArgument(c, column);
        // Anything else between names and numbers is ignored, "-" and "." before a number included, so
        // literals are never negative.
    }

    void OpenCall(int column) {
        if (call_) throw std::runtime_error(Position(line_, column) + "Close open function first!");
        if (!name_) throw std::runtime_error(Position(line_, column) + "Expected name!");
        // Not trimmed: a space before "(" is part of the function name and fails the binding.
        call_ = std::move(*name_);
        // A moved-from optional still holds a value, so without the reset Step would go on as if a
        // name were open.
        name_.reset();
    }

    // The target stays set for the rest of the line, so a second call on it works on the same
    // variable, and a second "=" throws. Step calls this only with a name open.
    void Assign() {
        if (target_) throw std::runtime_error("Cannot assign again!");
        target_ = Trim(*name_);
        name_.reset();
    }

    // With neither a name nor a number open nothing is added, so "Add()" reaches Bind with no
    // arguments and fails there, and empty places between commas don't count.
    void EndArgument(unsigned char c, int column) {
        if (name_) {
            arguments_.push_back({false, 0.0, Trim(*name_)});
            name_.reset();
        } else if (number_) {
            arguments_.push_back({true, ParseNumber(Trim(*number_), column), {}});
            number_.reset();
        }
        if (c == ')') Bind(column);
    }

    double ParseNumber(const std::string& text, int column) const {
        double value = 0.0;
        const char* end = text.data() + text.size();
        // from_chars stops at the first character it can't use, so the end is compared as well:
        // "20 m" would otherwise read as 20. The column reported is that of the "," or ")" after
        // the number.
        const auto parsed = std::from_chars(text.data(), end, value);
        if (parsed.ec != std::errc() || parsed.ptr != end)
            throw std::runtime_error(Position(line_, column) + "Cannot read number: " + text);
        return value;
    }

    void Bind(int column) {
        const std::string function = std::move(*call_);
        call_.reset();
        std::vector<Argument> arguments = std::move(arguments_);
        arguments_.clear();

        Command command;
        if (target_) command.target = Slot(*target_);
        if (function == "AddHeightMap") {
            Require(function, arguments, 3, column);
            command.operation = Operation::AddHeightMap;
            command.map = FindHeightMap(Text(function, arguments, 0, column));
            command.a = Number(function, arguments, 1, column);
            command.b = Number(function, arguments, 2, column);
            // The curve and mask are optional but go by position; the name "null" fills the
            // curve's place, as in AddHeightMap(Rocks, 300, 20, null, Mask).
            if (arguments.size() > 3) {
                const std::string& curve = Text(function, arguments, 3, column);
                if (curve != "null") command.curve = FindHeightMap(curve);
            }
            // Slot also registers a mask that nothing has assigned yet, so a missing assignment
            // shows up when the program runs, not here.
            if (arguments.size() > 4) command.mask = Slot(Text(function, arguments, 4, column));
        } else if (function == "ApplyCurve") {
            Require(function, arguments, 1, column);
            command.operation = Operation::ApplyCurve;
            command.map = FindHeightMap(Text(function, arguments, 0, column));
        } else if (function == "Add" || function == "Multiply") {
            Require(function, arguments, 1, column);
            command.operation = function == "Add" ? Operation::Add : Operation::Multiply;
            command.a = Number(function, arguments, 0, column);
        } else if (function == "ClampMinMax") {
            Require(function, arguments, 2, column);
            command.operation = Operation::ClampMinMax;
            command.a = Number(function, arguments, 0, column);
            command.b = Number(function, arguments, 1, column);
        } else {
            throw std::runtime_error("Function " + function + " not found!");
        }
        commands_.push_back(std::move(command));
    }

    void Require(const std::string& function, const std::vector<Argument>& arguments, std::size_t count,
                 int column) const {
        if (arguments.size() < count)
            throw std::runtime_error(Position(line_, column) + function + " needs " + std::to_string(count) +
                                     " arguments, found " + std::to_string(arguments.size()));
    }

    const std::string& Text(const std::string& function, const std::vector<Argument>& arguments,
                            std::size_t index, int column) const {
        if (arguments[index].isNumber)
            throw std::runtime_error(Position(line_, column) + function + ": argument " +
                                     std::to_string(index + 1) + " must be a name");
        return arguments[index].text;
    }

    double Number(const std::string& function, const std::vector<Argument>& arguments, std::size_t index,
                  int column) const {
        if (!arguments[index].isNumber)
            throw std::runtime_error(Position(line_, column) + function + ": argument " +
                                     std::to_string(index + 1) + " must be a number");
        return arguments[index].number;
    }

    // An empty lookup counts as finding nothing. The two zero points sample as 0 everywhere:
    // without a curve AddHeightMap then adds nothing, while ApplyCurve sets every value to 0.
    HeightMap FindHeightMap(const std::string& name) const {
        if (const HeightMap* map = heightMaps_ ? heightMaps_(name) : nullptr) return *map;
        log_.Log(std::string(FormulaCompiler::kMissingHeightMap) + name);
        HeightMap flat;
        flat.points = {0.0f, 0.0f};
        return flat;
    }

    // The next slot number is the current size, and a new name is appended at once, so
    // `variables_[slot]` is the slot's name: with OUTPUT in slot 0, a new Mask gets 1.
    std::size_t Slot(const std::string& name) {
        const auto [found, added] = slots_.try_emplace(name, variables_.size());
        if (added) variables_.push_back(name);
        return found->second;
    }

    int line_;
    MsgLogger& log_;
    const HeightMapLookup& heightMaps_;
    std::vector<std::string>& variables_;
    std::unordered_map<std::string, std::size_t>& slots_;
    std::vector<Command>& commands_;

    // At most one of `name_` and `number_` is set: Step opens one only when both are empty.
    std::optional<std::string> name_;
    std::optional<std::string> number_;
    std::optional<std::string> target_;
    // Set from "(" until Bind; while it is set, "," and ")" end arguments.
    std::optional<std::string> call_;
    std::vector<Argument> arguments_;
};

}  // namespace

FormulaProgram FormulaCompiler::Compile(std::span<const std::string> lines, MsgLogger& log,
                                        const HeightMapLookup& heightMaps) {
    std::vector<Command> commands;
    std::vector<std::string> variables;
    std::unordered_map<std::string, std::size_t> slots;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i];
        if (text.empty() || text.starts_with("//")) continue;
        // Line numbers count skipped lines too, so error positions fit the caller's input. An
        // exception leaves at once, and the commands gathered so far are dropped with it.
        LineCompiler(static_cast<int>(i + 1), log, heightMaps, variables, slots, commands).Compile(text);
    }
    return FormulaProgram(std::move(commands), std::move(variables));
}

}  // namespace Tavo
