#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// A read-only view of one value of a JsonDocument, valid while the document lives. The As... readers throw
// JsonError when the value is of another kind.
class JsonNode {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    std::string KindName() const;  // "null", "number", ... for messages

    bool AsBool() const;
    // A number, or one of the texts "NaN", "Infinity" and "-Infinity".
    double AsDouble() const;
    // As AsDouble, rounded to single precision; magnitudes past its range give an infinity.
    float AsFloat() const;
    // Whole numbers only (5.0 counts); out of range throws.
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    const std::string& AsString() const;

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Size() const;
    JsonNode Element(std::size_t index) const;        // of an array
    std::string_view KeyAt(std::size_t index) const;  // of an object, in file order
    JsonNode ValueAt(std::size_t index) const;
    // The member of that name (the last one, when the text repeats it); none when absent or not an object.
    std::optional<JsonNode> Find(std::string_view name) const;

private:
    friend class JsonDocument;
    explicit JsonNode(const void* node) : node_(node) {}

    const void* node_;  // the JSON library's value; kept opaque so its headers stay out of ours
};

}  // namespace Tavo
