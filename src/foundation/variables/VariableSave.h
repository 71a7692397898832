#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo::Variables {

// Common base of the live variables, so a declaration can own the one made from it whatever its kind.
class VariableBase {
public:
    virtual ~VariableBase() = default;
};

// The declaration of one part variable: its name, whether the part's saved form keeps it, and its default
// as encoded bytes. The live variable is made from it on first use and then owned by it.
class VariableSave {
public:
    explicit VariableSave(std::string variableName) : name(std::move(variableName)) {}
    // A copy is a fresh declaration: the live variable of a template is never shared with a clone.
    VariableSave(const VariableSave& other) : name(other.name), save(other.save), data(other.data) {}
    VariableSave& operator=(const VariableSave& other);
    // No moves: the live variable points back at its declaration, so a declaration never changes place
    // with its live variable (a move is a copy).

    std::string name;
    bool save = false;
    // Empty means no default. One tagged value: see Encode.
    std::vector<std::uint8_t> data;
    std::unique_ptr<VariableBase> runtimeVariable;

    // The byte form of a default value. Each kind round-trips exactly, and "no text" stays distinct from
    // the empty text.
    static std::vector<std::uint8_t> Encode(bool value);
    static std::vector<std::uint8_t> Encode(double value);
    static std::vector<std::uint8_t> Encode(const std::optional<std::string>& value);

    // The default of a variable of type T (bool, double or optional text): the zero value without data.
    // Bytes of another kind, or broken ones, throw std::runtime_error naming the variable.
    template <class T>
    T DecodeDefault() const;
};

template <>
bool VariableSave::DecodeDefault<bool>() const;
template <>
double VariableSave::DecodeDefault<double>() const;
template <>
std::optional<std::string> VariableSave::DecodeDefault<std::optional<std::string>>() const;

}  // namespace Tavo::Variables
