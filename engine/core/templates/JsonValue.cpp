#include "engine/core/templates/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cassert>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

const Json& Of(const void* json) {
    return *static_cast<const Json*>(json);
}

}  // namespace

JsonValue::Type JsonValue::type() const {
    const Json& j = Of(json_);
    if (j.is_boolean()) return Type::Bool;
    if (j.is_number()) return Type::Number;
    if (j.is_string()) return Type::String;
    if (j.is_array()) return Type::Array;
    if (j.is_object()) return Type::Object;
    return Type::Null;
}

bool JsonValue::IsInteger() const {
    return Of(json_).is_number_integer() &&
           (Of(json_).is_number_unsigned() ? Of(json_).get<std::uint64_t>() <= INT64_MAX : true);
}

bool JsonValue::AsBool() const {
    assert(IsBool());
    return Of(json_).get<bool>();
}

double JsonValue::AsDouble() const {
    assert(IsNumber());
    return Of(json_).get<double>();
}

std::int64_t JsonValue::AsInt64() const {
    assert(IsInteger());
    return Of(json_).get<std::int64_t>();
}

const std::string& JsonValue::AsString() const {
    assert(IsString());
    return Of(json_).get_ref<const std::string&>();
}

std::size_t JsonValue::size() const {
    return Of(json_).size();
}

JsonValue JsonValue::operator[](std::size_t index) const {
    assert(IsArray() && index < size());
    return JsonValue(&Of(json_)[index]);
}

std::optional<JsonValue> JsonValue::Member(std::string_view name) const {
    assert(IsObject());
    const Json& j = Of(json_);
    auto it = j.find(name);
    if (it == j.end()) return std::nullopt;
    return JsonValue(&*it);
}

void JsonValue::ForEachMember(const std::function<void(const std::string&, JsonValue)>& visit) const {
    assert(IsObject());
    for (const auto& [name, value] : Of(json_).items()) visit(name, JsonValue(&value));
}

std::string_view JsonValue::Describe(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "true or false";
        case Type::Number:
            return "a number";
        case Type::String:
            return "a text";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace engine
