/*
 * Defines the per-level value map of planet files and its JSON form, an object keyed by level
 * name. Write and Read both go through the name functions of DifficultyLevel.h and leave the
 * values to the codec of V.
 */
#pragma once
#include "src/world_base/DifficultyLevel.h"

#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/util/OrderedMap.h"

#include <string>
#include <utility>

namespace Tavo {

// Per-level values in a planet file: a JSON object whose member names are the level names ("Hard": 2),
// kept in file order.
template <class V>
using DifficultyDictionary = OrderedMap<DifficultyLevel, V>;

template <class V>
struct JsonCodec<OrderedMap<DifficultyLevel, V>> : JsonPlainCodec {
    static void Write(JsonWriter& out, const OrderedMap<DifficultyLevel, V>& map) {
        out.BeginObject();
        for (const auto& [level, value] : map) {
            const std::string_view name = DifficultyLevelName(level);
            // A level outside the enumeration has an empty name, so its number becomes the key:
            // level 5 is written as "5".
            out.Key(name.empty() ? std::to_string(static_cast<int>(level)) : std::string(name));
            JsonCodec<V>::Write(out, value);
        }
        out.EndObject();
    }
    static void Read(const JsonNode& in, OrderedMap<DifficultyLevel, V>& map) {
        if (!in.IsObject()) throw JsonError("expected an object, found " + in.KindName());
        // Filled apart from the target, so a throw halfway leaves the caller's map as it was.
        OrderedMap<DifficultyLevel, V> result;
        for (std::size_t i = 0; i < in.Size(); ++i) {
            const std::string_view name = in.KeyAt(i);
            const std::optional<DifficultyLevel> level = DifficultyLevelFromName(name);
            if (!level) throw JsonError("unknown difficulty level \"" + std::string(name) + "\"");
            V value{};
            try {
                JsonKinds::ReadElement(in.ValueAt(i), value);
            } catch (const JsonError& e) {
                // Adds the level name to the error, so the message can tell which member failed.
                throw e.InMember(name);
            }
            result.Set(*level, std::move(value));
        }
        map = std::move(result);
    }
};

}  // namespace Tavo
