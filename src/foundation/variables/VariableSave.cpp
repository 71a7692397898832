/*
 * Converts a variable's default value to tagged bytes and back, and copies declarations by
 * assignment. Encode writes a kind tag and then the payload. DecodeDefault checks the bytes
 * against the wanted kind before using them, so bytes of another kind end in Fail. Empty data
 * skips that check and gives false, 0.0 or no text.
 */
#include "src/foundation/variables/VariableSave.h"

#include <bit>
#include <stdexcept>

namespace Tavo::Variables {
namespace {

// One tag byte, then the payload.
constexpr std::uint8_t kBool = 'b';
constexpr std::uint8_t kDouble = 'd';  // 8 bytes, the IEEE bits little-endian
constexpr std::uint8_t kText = 's';    // UTF-8 bytes
constexpr std::uint8_t kNoText = 'n';

[[noreturn]] void Fail(const VariableSave& save, const char* expected) {
    throw std::runtime_error("Variable \"" + save.name + "\": default value is not a valid " + expected);
}

}  // namespace

// Destroys the live variable owned here, so no pointer to it may be kept across an assignment.
VariableSave& VariableSave::operator=(const VariableSave& other) {
    if (this != &other) {
        name = other.name;
        save = other.save;
        data = other.data;
        runtimeVariable.reset();
    }
    return *this;
}

std::vector<std::uint8_t> VariableSave::Encode(bool value) {
    return {kBool, value ? std::uint8_t{1} : std::uint8_t{0}};
}

std::vector<std::uint8_t> VariableSave::Encode(double value) {
    std::vector<std::uint8_t> bytes{kDouble};
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Lowest byte first on every machine: 1.0 has the bits 0x3FF0000000000000, so six zero bytes
    // are followed by F0 and 3F.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return bytes;
}

std::vector<std::uint8_t> VariableSave::Encode(const std::optional<std::string>& value) {
    if (!value) return {kNoText};
    std::vector<std::uint8_t> bytes{kText};
    bytes.insert(bytes.end(), value->begin(), value->end());
    return bytes;
}

template <>
bool VariableSave::DecodeDefault<bool>() const {
    if (data.empty()) return false;
    if (data.size() != 2 || data[0] != kBool || data[1] > 1) Fail(*this, "truth value");
    return data[1] == 1;
}

template <>
double VariableSave::DecodeDefault<double>() const {
    if (data.empty()) return 0.0;
    if (data.size() != 9 || data[0] != kDouble) Fail(*this, "number");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(data[1 + i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

template <>
std::optional<std::string> VariableSave::DecodeDefault<std::optional<std::string>>() const {
    if (data.empty()) return std::nullopt;
    // A lone 'n' is no text, while a lone 's' passes on and gives the empty text; 'n' with further
    // bytes fails below.
    if (data[0] == kNoText && data.size() == 1) return std::nullopt;
    if (data[0] != kText) Fail(*this, "text");
    return std::string(data.begin() + 1, data.end());
}

}  // namespace Tavo::Variables
