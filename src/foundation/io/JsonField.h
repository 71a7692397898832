#pragma once
#include "src/foundation/io/JsonRecord.h"

#include <string_view>
#include <type_traits>

namespace Tavo {

class JsonNode;
class JsonWriter;

// A data member of record R saved under a JSON name. A const member can't be set and is never mapped.
template <class R, class V>
class JsonField {
public:
    using Record = R;
    using Value = std::remove_const_t<V>;
    static constexpr bool kWritable = !std::is_const_v<V>;

    constexpr JsonField(std::string_view name, V R::*field) : name_(name), field_(field) {}

    // The member is written only while the flag is set, and reading it sets the flag: for values that have
    // no empty state of their own.
    constexpr JsonField WhenFlag(bool R::*flag) const {
        JsonField copy = *this;
        copy.flag_ = flag;
        copy.flagHidesValue_ = true;
        return copy;
    }
    // Reading the member sets the flag, so the record knows what the file held; writing ignores the flag
    // and leaves out only an absent value.
    constexpr JsonField SetsFlag(bool R::*flag) const {
        JsonField copy = *this;
        copy.flag_ = flag;
        copy.flagHidesValue_ = false;
        return copy;
    }

    constexpr std::string_view name() const { return name_; }
    V& Get(R& record) const { return record.*field_; }
    const V& Get(const R& record) const { return record.*field_; }

    bool IsAbsent(const R& record) const {
        return (flagHidesValue_ && !(record.*flag_)) || JsonCodec<Value>::IsAbsent(record.*field_);
    }
    void Write(JsonWriter& out, const R& record) const { JsonCodec<Value>::Write(out, record.*field_); }
    void Read(const JsonNode& in, R& record) const {
        if constexpr (kWritable) {
            JsonCodec<Value>::Read(in, record.*field_);
            if (flag_) record.*flag_ = true;
        }
    }

private:
    std::string_view name_;
    V R::*field_;
    bool R::*flag_ = nullptr;
    bool flagHidesValue_ = false;
};

}  // namespace Tavo
