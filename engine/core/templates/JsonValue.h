#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A read-only view of one value of a parsed JSON document, so that field readers of any layer can read
// template and record files without the JSON library in their headers. Views are cheap to copy and valid
// while the document they came from lives (the loader keeps it for the whole read).
class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // `json` is a `const nlohmann::json*`; only the loaders that own the document make views.
    static JsonValue Wrap(const void* json) { return JsonValue(json); }

    Type type() const;
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const { return type() == Type::Number; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }
    // A number written without fraction or exponent.
    bool IsInteger() const;

    // Each accessor requires the matching type.
    bool AsBool() const;
    double AsDouble() const;
    std::int64_t AsInt64()
        const;  // requires IsInteger(); whole numbers beyond the range read as false in IsInteger
    const std::string& AsString() const;

    // Arrays and objects: the number of elements or members.
    std::size_t size() const;
    JsonValue operator[](std::size_t index) const;                 // arrays
    std::optional<JsonValue> Member(std::string_view name) const;  // objects
    // Objects, in the file's member order.
    void ForEachMember(const std::function<void(const std::string& name, JsonValue value)>& visit) const;

    // "a number", "a text", ... for messages.
    static std::string_view Describe(Type type);

private:
    explicit JsonValue(const void* json) : json_(json) {}
    const void* json_;
};

}  // namespace engine
