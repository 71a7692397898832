#pragma once
#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Tavo {

// Reads a record from a server's file where every declared member must be present with its exact name:
// the game's reader keeps defaults for missing members, which would open a popup with blank texts.
class StrictJsonRecord {
public:
    template <class T>
    static T Read(std::string_view text) {
        const JsonDocument document = JsonDocument::Parse(text);
        const JsonNode root = document.Root();
        if (!root.IsObject()) throw JsonError("expected an object, found " + root.KindName());
        std::apply([&root](const auto&... member) { (RequirePresent(root, member.name()), ...); },
                   JsonMembersOf<T>());
        T value{};
        JsonCodec<T>::Read(root, value);
        return value;
    }

private:
    static void RequirePresent(const JsonNode& root, std::string_view name) {
        if (!root.Find(name)) throw JsonError("the key \"" + std::string(name) + "\" is missing");
    }
};

}  // namespace Tavo
