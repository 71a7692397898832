/*
 * Reads values out of the parsed tree through an untyped pointer, which Value casts back to the
 * library's type. The As... methods check the stored kind first and report a mismatch through
 * WrongKind, while the number readers also convert between the integer and floating forms the
 * parser may have chosen. Object members are reached by position through Member or by name through
 * Find. Nodes own nothing, so the tree has to outlive them.
 */
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonError.h"

#include "src/foundation/io/JsonTreeBuilder.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Tavo {

namespace {

using Json = JsonTree;

const Json& Value(const void* node) {
    return *static_cast<const Json*>(node);
}

[[noreturn]] void WrongKind(const JsonNode& node, const char* wanted) {
    throw JsonError(std::string("expected ") + wanted + ", found " + node.KindName());
}

// The object's own at() looks members up by name, so positions go through its iterators.
const Json::object_t::value_type& Member(const void* node, std::size_t index) {
    // get_ref throws the library's own type error when the value isn't an object, and a bad index
    // throws std::out_of_range. Neither is a JsonError, so check the kind and Size before using
    // KeyAt or ValueAt.
    const auto& members = Value(node).get_ref<const Json::object_t&>();
    if (index >= members.size()) throw std::out_of_range("JsonNode: member index past the end");
    return *(members.begin() + static_cast<std::ptrdiff_t>(index));
}

bool IsWhole(double value) {
    // The finite test is needed because trunc leaves an infinity unchanged, which would then pass
    // as whole.
    return std::isfinite(value) && std::trunc(value) == value;
}

}  // namespace

bool JsonNode::IsNull() const {
    return Value(node_).is_null();
}
bool JsonNode::IsBool() const {
    return Value(node_).is_boolean();
}
bool JsonNode::IsNumber() const {
    return Value(node_).is_number();
}
bool JsonNode::IsString() const {
    return Value(node_).is_string();
}
bool JsonNode::IsArray() const {
    return Value(node_).is_array();
}
bool JsonNode::IsObject() const {
    return Value(node_).is_object();
}

std::string JsonNode::KindName() const {
    const Json& value = Value(node_);
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    // Kinds outside JSON's own six end up here, such as the library's binary values.
    return std::string("a ") + value.type_name();
}

bool JsonNode::AsBool() const {
    if (!IsBool()) WrongKind(*this, "true or false");
    return Value(node_).get<bool>();
}

double JsonNode::AsDouble() const {
    const Json& value = Value(node_);
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The match is exact, so "nan" falls through to the error as any other string does.
        if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<double>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    WrongKind(*this, "a number");
}

float JsonNode::AsFloat() const {
    const double value = AsDouble();
    // NaN and infinities convert to float as they are; only finite values past FLT_MAX need the
    // steps below.
    if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
    // Past FLT_MAX by less than half a step still rounds to it (that is how FLT_MAX's shortest text reads
    // back); further out is an infinity. Converting those doubles directly would be undefined.
    const double halfStep = std::ldexp(1.0, FLT_MAX_EXP - FLT_MANT_DIG - 1);
    // Floats next to FLT_MAX are 2^104 apart, so half a step is 2^103. 3.4028235e38 lies within it
    // and gives FLT_MAX, while 3.5e38 gives infinity. The exact midpoint also goes to infinity, as
    // rounding to even would have it.
    const float limit = std::fabs(value) < static_cast<double>(FLT_MAX) + halfStep
                            ? FLT_MAX
                            : std::numeric_limits<float>::infinity();
    return value < 0 ? -limit : limit;
}

std::int64_t JsonNode::AsInt64() const {
    const Json& value = Value(node_);
    switch (value.type()) {
        case Json::value_t::number_integer:
            return value.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            // The parser stores whole numbers without a minus sign as unsigned, so a plain 5 takes
            // this branch. 9223372036854775807 is the largest accepted; one more throws.
            if (value.get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return value.get<std::int64_t>();
            throw JsonError("number " + value.dump() + " is out of range");
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            // 2^63 is exact as a double; the range is [-2^63, 2^63).
            if (IsWhole(number) && number >= -0x1p63 && number < 0x1p63)
                return static_cast<std::int64_t>(number);
            throw JsonError("expected a whole number, found " + value.dump());
        }
        default:
            WrongKind(*this, "a whole number");
    }
}

std::uint64_t JsonNode::AsUInt64() const {
    const Json& value = Value(node_);
    switch (value.type()) {
        case Json::value_t::number_unsigned:
            return value.get<std::uint64_t>();
        case Json::value_t::number_integer:
            // Text with a minus sign is stored as signed: -1 throws, but -0 is accepted as 0.
            if (value.get<std::int64_t>() >= 0) return value.get<std::uint64_t>();
            throw JsonError("number " + value.dump() + " is out of range");
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            // 2^64 itself is excluded, since the largest result is 2^64 - 1.
            if (IsWhole(number) && number >= 0 && number < 0x1p64) return static_cast<std::uint64_t>(number);
            throw JsonError("expected a whole number of 0 or more, found " + value.dump());
        }
        default:
            WrongKind(*this, "a whole number");
    }
}

const std::string& JsonNode::AsString() const {
    if (!IsString()) WrongKind(*this, "a string");
    return Value(node_).get_ref<const std::string&>();
}

std::size_t JsonNode::Size() const {
    const Json& value = Value(node_);
    // The library's size() is 1 for a string or number, so those kinds are turned into 0 here.
    return value.is_array() || value.is_object() ? value.size() : 0;
}

JsonNode JsonNode::Element(std::size_t index) const {
    return JsonNode(&Value(node_).get_ref<const Json::array_t&>().at(index));
}

std::string_view JsonNode::KeyAt(std::size_t index) const {
    // The view points at the name stored in the tree and lasts no longer than the document.
    return Member(node_, index).first;
}

JsonNode JsonNode::ValueAt(std::size_t index) const {
    return JsonNode(&Member(node_, index).second);
}

std::optional<JsonNode> JsonNode::Find(std::string_view name) const {
    const Json& value = Value(node_);
    if (!value.is_object()) return std::nullopt;
    const auto& members = value.get_ref<const Json::object_t&>();
    // Scanning from the back makes the first hit the last repeat: {"a":1,"a":2} gives 2. The
    // search is linear. A member holding null is still found, unlike an absent one.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->first == name) return JsonNode(&it->second);
    return std::nullopt;
}

}  // namespace Tavo
