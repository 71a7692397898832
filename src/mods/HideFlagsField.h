#pragma once
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonWriter.h"

#include <string_view>

namespace Tavo {

// The engine object's "hideFlags" that every pack record carries: our assets have none set, so it is
// written as 0; on reading it must be a whole number and is otherwise of no meaning to the game.
template <class R>
class HideFlagsField {
public:
    using Record = R;
    using Value = int;
    static constexpr bool kWritable = true;

    constexpr std::string_view name() const { return "hideFlags"; }
    bool IsAbsent(const R&) const { return false; }
    void Write(JsonWriter& out, const R&) const { out.Int(0); }
    void Read(const JsonNode& in, R&) const { (void)in.AsInt64(); }
};

}  // namespace Tavo
