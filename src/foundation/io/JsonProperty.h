#pragma once
#include "src/foundation/io/JsonRecord.h"

#include <string_view>
#include <type_traits>
#include <utility>

namespace Tavo {

class JsonNode;
class JsonWriter;

// A member of record R reached through a getter and a setter. Only settable members are saved, so there is
// no form without a setter.
template <class R, class Get, class Set>
class JsonProperty {
public:
    using Record = R;
    using Value = std::remove_cvref_t<Set>;
    static constexpr bool kWritable = true;

    constexpr JsonProperty(std::string_view name, Get (R::*getter)() const, void (R::*setter)(Set))
        : name_(name), getter_(getter), setter_(setter) {}

    constexpr std::string_view name() const { return name_; }

    bool IsAbsent(const R& record) const { return JsonCodec<Value>::IsAbsent((record.*getter_)()); }
    void Write(JsonWriter& out, const R& record) const { JsonCodec<Value>::Write(out, (record.*getter_)()); }
    void Read(const JsonNode& in, R& record) const {
        // From the current value, so members missing in the text keep it, as with fields.
        Value value = (record.*getter_)();
        JsonCodec<Value>::Read(in, value);
        (record.*setter_)(std::move(value));
    }

private:
    std::string_view name_;
    Get (R::*getter_)() const;
    void (R::*setter_)(Set);
};

}  // namespace Tavo
