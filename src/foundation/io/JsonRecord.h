#pragma once
#include <concepts>

namespace Tavo {

// How a saved record declares its JSON members. C++ has no reflection, so each record type lists them once,
// in the order they are written, as a tuple of JsonField / JsonProperty entries:
//
//     struct JointSave {
//         int partA = 0;
//         int partB = 0;
//         static constexpr auto JsonMembers() {
//             return std::tuple{JsonField("a", &JointSave::partA), JsonField("b", &JointSave::partB)};
//         }
//     };
//
// A type that can't be changed (an engine type) gets a specialisation of JsonRecord with the same function
// named Members. Everything else about the JSON form follows from the members' declared types (JsonCodec).
template <class T>
struct JsonRecord {};

template <class T>
concept DeclaresJsonMembers = requires {
    T::JsonMembers();
};

template <class T>
concept JsonRecordType = DeclaresJsonMembers<T> || requires {
    JsonRecord<T>::Members();
};

template <JsonRecordType T>
constexpr auto JsonMembersOf() {
    if constexpr (DeclaresJsonMembers<T>)
        return T::JsonMembers();
    else
        return JsonRecord<T>::Members();
}

// Reads and writes values of one type; specialised by kind in JsonCodec.h, and by hand for a type that needs
// a form of its own.
template <class T>
struct JsonCodec;

}  // namespace Tavo
