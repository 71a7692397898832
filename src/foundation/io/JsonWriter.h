#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tavo {

// Builds one JSON value call by call (objects keep their members in the order written) and gives its text.
// Non-finite numbers are written as the texts "NaN", "Infinity" and "-Infinity", which JsonNode reads back.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object: the next value is the member of this name.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // In its shortest form as a float: 0.1f is written 0.1, not 0.100000001490116.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    // The text of the finished value, indented by two spaces when asked, on one line otherwise. Invalid
    // UTF-8 in strings becomes U+FFFD rather than failing the save.
    std::string Text(bool indented) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Tavo
