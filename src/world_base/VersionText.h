#pragma once
#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/util/NumberText.h"

#include <string>

namespace Tavo {

// A version marker that files give as text ("1.5") or as a bare number (1.5); read either way as text,
// always written as text.
struct VersionText {
    std::string text;
};

template <>
struct JsonCodec<VersionText> : JsonPlainCodec {
    static void Write(JsonWriter& out, const VersionText& value) { out.String(value.text); }
    static void Read(const JsonNode& in, VersionText& value) {
        value.text = in.IsNumber() ? NumberText::Shortest(in.AsDouble()) : in.AsString();
    }
};

}  // namespace Tavo
