#pragma once
#include "src/foundation/io/JsonRecord.h"

#include <string_view>
#include <type_traits>

namespace Tavo {

class JsonNode;
class JsonWriter;

// A data member of record R saved under a JSON name through the codec C instead of the one its type
// picks: for members whose JSON form depends on where the record is read (a file name that stands for an
// image, say) while other members of the same type keep theirs. C has static IsAbsent, Write and Read for
// the member's type, as a JsonCodec has.
template <class R, class V, class C>
class JsonCodecField {
public:
    using Record = R;
    using Value = std::remove_const_t<V>;
    static constexpr bool kWritable = !std::is_const_v<V>;

    constexpr JsonCodecField(std::string_view name, V R::*field) : name_(name), field_(field) {}

    constexpr std::string_view name() const { return name_; }
    bool IsAbsent(const R& record) const { return C::IsAbsent(record.*field_); }
    void Write(JsonWriter& out, const R& record) const { C::Write(out, record.*field_); }
    void Read(const JsonNode& in, R& record) const {
        if constexpr (kWritable) C::Read(in, record.*field_);
    }

private:
    std::string_view name_;
    V R::*field_;
};

// JsonCodecField with the codec named first: CodecField<ImageCodec>("texture", &Record::texture).
template <class C, class R, class V>
constexpr JsonCodecField<R, V, C> CodecField(std::string_view name, V R::*field) {
    return JsonCodecField<R, V, C>(name, field);
}

}  // namespace Tavo
