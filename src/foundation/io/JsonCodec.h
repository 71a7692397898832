/*
 * Writes C++ values to a JsonWriter and reads them back from JsonNode trees, with the JsonCodec
 * specialisation picked at compile time from the declared type. Containers, optionals, pointers
 * and records call the codec of what they hold, so nested types work themselves out. Lists and
 * maps are read into a fresh value that replaces the old one only on success, while records are
 * filled in place. A JsonError thrown deep inside gains an element index or a member name at each
 * level it passes on its way out.
 */
#pragma once
#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonMemberInfo.h"
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonRecord.h"
#include "src/foundation/io/JsonValueTypes.h"
#include "src/foundation/io/JsonWriter.h"
#include "src/foundation/io/SaveContractResolver.h"

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

// The JSON form of every kind of saved value, chosen by its declared type:
// - bool, whole numbers, float and double as JSON numbers (non-finite ones as "NaN", "Infinity",
// "-Infinity");
// - enums as their integer values; std::string as a JSON string;
// - std::optional: an empty one is left out of its record (null inside arrays and maps);
// - sequences and sets as arrays; maps with text or whole-number keys as objects;
// - records (JsonRecord.h) as objects of their kept members, in declaration order. When read, members that
//   are missing or null keep the value the record had; unknown members are ignored; containers are replaced.

namespace Tavo {

namespace JsonKinds {

// Leaving the character types out keeps a character from being saved as its code. Signed and
// unsigned char still pass, so std::int8_t and std::uint8_t are handled as numbers. Since bool
// fails too, it can't serve as a map key.
template <class T>
concept Integer =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// Marks the types for which null is a value of its own; ReadElement relies on it.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOptional<std::shared_ptr<T>> : std::true_type {};

// Needs Set or insert_or_assign besides pair-like elements, so a vector of pairs is not taken for
// a map. The const is removed because std::map declares its keys const, and a const key could not
// be filled while reading.
template <class T>
concept Map = requires {
    typename T::value_type::first_type;
    typename T::value_type::second_type;
}
&&(
    requires(T& map, std::remove_const_t<typename T::value_type::first_type> key,
             typename T::value_type::second_type value) { map.Set(key, std::move(value)); } ||
    requires(T & map, std::remove_const_t<typename T::value_type::first_type> key,
             typename T::value_type::second_type value) { map.insert_or_assign(key, std::move(value)); });

// A set's key is the element itself, which is what the last condition tests.
template <class T>
concept Set = !Map<T> && requires(T & set, typename T::value_type value) {
    typename T::key_type;
    set.insert(std::move(value));
}
&&std::same_as<typename T::key_type, typename T::value_type>;

// std::string also has begin, end and push_back, so it has to be ruled out by name to stay text.
template <class T>
concept Sequence =
    !std::same_as<T, std::string> && !Map<T> && requires(T & list, typename T::value_type value) {
    list.begin();
    list.end();
    list.push_back(std::move(value));
};

// Inside arrays and maps a null fits only a type that has an empty state.
template <class T>
void ReadElement(const JsonNode& in, T& value) {
    // Reading [1, null] into a list of int fails at index 1, while a list of std::optional<int>
    // gets an empty second element. Record members don't depend on this check, because ReadMember
    // skips nulls first.
    if (in.IsNull() && !IsOptional<T>::value) throw JsonError("expected a value, found null");
    JsonCodec<T>::Read(in, value);
}

}  // namespace JsonKinds

// What most kinds share: always present.
struct JsonPlainCodec {
    // False whatever the value, so zero, empty text and an empty list don't count as absent.
    template <class T>
    static bool IsAbsent(const T&) {
        return false;
    }
};

template <>
struct JsonCodec<bool> : JsonPlainCodec {
    static void Write(JsonWriter& out, bool value) { out.Bool(value); }
    static void Read(const JsonNode& in, bool& value) { value = in.AsBool(); }
};

template <JsonKinds::Integer T>
struct JsonCodec<T> : JsonPlainCodec {
    static void Write(JsonWriter& out, T value) {
        // Chosen by signedness, so a std::uint64_t above the signed 64-bit maximum never passes
        // through a signed type.
        if constexpr (std::is_signed_v<T>)
            out.Int(value);
        else
            out.UInt(value);
    }
    static void Read(const JsonNode& in, T& value) {
        if constexpr (std::is_signed_v<T>) {
            const std::int64_t number = in.AsInt64();
            // Read at full width first, then checked, so a number that doesn't fit is an error
            // instead of being cut down. 200 read into a std::int8_t, which ends at 127, throws
            // and leaves the old value.
            if (!std::in_range<T>(number))
                throw JsonError("number " + std::to_string(number) + " is out of range");
            value = static_cast<T>(number);
        } else {
            const std::uint64_t number = in.AsUInt64();
            // The same check for unsigned types: 300 read into a std::uint8_t throws "number 300
            // is out of range".
            if (!std::in_range<T>(number))
                throw JsonError("number " + std::to_string(number) + " is out of range");
            value = static_cast<T>(number);
        }
    }
};

template <>
struct JsonCodec<float> : JsonPlainCodec {
    static void Write(JsonWriter& out, float value) { out.Float(value); }
    static void Read(const JsonNode& in, float& value) { value = in.AsFloat(); }
};

template <>
struct JsonCodec<double> : JsonPlainCodec {
    static void Write(JsonWriter& out, double value) { out.Double(value); }
    static void Read(const JsonNode& in, double& value) { value = in.AsDouble(); }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> : JsonPlainCodec {
    using Number = std::underlying_type_t<T>;
    static void Write(JsonWriter& out, T value) { JsonCodec<Number>::Write(out, static_cast<Number>(value)); }
    static void Read(const JsonNode& in, T& value) {
        Number number{};
        JsonCodec<Number>::Read(in, number);
        // The range check covers the underlying type only, so a number that matches no enumerator
        // is stored as it is. Because just the number is saved, renumbering enumerators changes
        // what existing data means.
        value = static_cast<T>(number);
    }
};

template <>
struct JsonCodec<std::string> : JsonPlainCodec {
    static void Write(JsonWriter& out, const std::string& value) { out.String(value); }
    static void Read(const JsonNode& in, std::string& value) { value = in.AsString(); }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static bool IsAbsent(const std::optional<T>& value) { return !value.has_value(); }
    static void Write(JsonWriter& out, const std::optional<T>& value) {
        if (value)
            JsonCodec<T>::Write(out, *value);
        else
            out.Null();
    }
    static void Read(const JsonNode& in, std::optional<T>& value) {
        if (in.IsNull()) {
            // Reached for nulls in arrays and maps. A null record member is skipped by ReadMember,
            // so there the optional keeps what it held.
            value.reset();
            return;
        }
        // Not emplace(): clang decides a nested record with member defaults is not default-constructible
        // while its enclosing record is still incomplete, and remembers that answer.
        if (!value) value = T{};
        // A value that was already there is read into, not replaced, so a record inside it keeps
        // the members the JSON leaves out.
        JsonCodec<T>::Read(in, *value);
    }
};

// A shared record: an empty pointer is left out of its record (null inside arrays and maps) like an
// empty optional; reading fills the pointed-to value, making one when there is none.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static bool IsAbsent(const std::shared_ptr<T>& value) { return value == nullptr; }
    // Writes the content, not the sharing: two pointers to one object are written out twice and
    // come back as two separate objects.
    static void Write(JsonWriter& out, const std::shared_ptr<T>& value) {
        if (value)
            JsonCodec<T>::Write(out, *value);
        else
            out.Null();
    }
    static void Read(const JsonNode& in, std::shared_ptr<T>& value) {
        if (in.IsNull()) {
            value.reset();
            return;
        }
        // Reads into a copy and swaps the pointer at the end. Other holders of the old object
        // don't see the change, and a failed read leaves this pointer as it was. The copy, rather
        // than a new object, lets members missing from the JSON keep their present values.
        auto read = value ? std::make_shared<T>(*value) : std::make_shared<T>();
        JsonCodec<T>::Read(in, *read);
        value = std::move(read);
    }
};

template <class T>
requires JsonKinds::Sequence<T> || JsonKinds::Set<T>
struct JsonCodec<T> : JsonPlainCodec {
    using Element = typename T::value_type;
    static void Write(JsonWriter& out, const T& list) {
        out.BeginArray();
        for (const Element& element : list) JsonCodec<Element>::Write(out, element);
        out.EndArray();
    }
    static void Read(const JsonNode& in, T& list) {
        if (!in.IsArray()) throw JsonError("expected an array, found " + in.KindName());
        // Built apart from the target, so an error in a late element leaves the old list whole.
        T result;
        for (std::size_t i = 0; i < in.Size(); ++i) {
            // Starts from the default value, not from the old element at the same index, so
            // members missing from the JSON get their defaults.
            Element element{};
            try {
                JsonKinds::ReadElement(in.Element(i), element);
            } catch (const JsonError& e) {
                throw e.InElement(i);
            }
            // A set drops repeats without an error: [3, 3, 5] read into a std::set<int> gives two
            // elements.
            if constexpr (JsonKinds::Set<T>)
                result.insert(std::move(element));
            else
                result.push_back(std::move(element));
        }
        list = std::move(result);
    }
};

template <JsonKinds::Map T>
struct JsonCodec<T> : JsonPlainCodec {
    using Key = std::remove_const_t<typename T::value_type::first_type>;
    using Value = typename T::value_type::second_type;
    static_assert(std::same_as<Key, std::string> || JsonKinds::Integer<Key>,
                  "JsonCodec: map keys are written as member names, so they must be text or whole numbers");

    static void Write(JsonWriter& out, const T& map) {
        out.BeginObject();
        for (const auto& [key, value] : map) {
            if constexpr (std::same_as<Key, std::string>) {
                out.Key(key);
            } else {
                // The longest 64-bit number takes 20 characters with its sign, so the conversion
                // always fits. to_chars adds no terminator, hence the explicit length.
                char digits[24];
                const auto written = std::to_chars(digits, digits + sizeof digits, key);
                out.Key(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
            }
            JsonCodec<Value>::Write(out, value);
        }
        out.EndObject();
    }
    static void Read(const JsonNode& in, T& map) {
        if (!in.IsObject()) throw JsonError("expected an object, found " + in.KindName());
        T result;
        for (std::size_t i = 0; i < in.Size(); ++i) {
            const std::string_view name = in.KeyAt(i);
            Key key{};
            if constexpr (std::same_as<Key, std::string>) {
                key = std::string(name);
            } else {
                const auto parsed = std::from_chars(name.data(), name.data() + name.size(), key);
                // The whole name must be used up: "12a" parses as 12 but stops early and is
                // refused, as are an empty name and one with a leading space. Leading zeros are
                // accepted, so "7" and "007" are the same key.
                if (parsed.ec != std::errc() || parsed.ptr != name.data() + name.size())
                    throw JsonError("key \"" + std::string(name) + "\" is not a whole number in range");
            }
            // Starts from the default as list elements do; nothing carries over from the value the
            // old map held under this key.
            Value value{};
            try {
                JsonKinds::ReadElement(in.ValueAt(i), value);
            } catch (const JsonError& e) {
                throw e.InMember(name);
            }
            // A repeated name keeps the last value, as reading a record member does.
            if constexpr (requires { result.Set(key, std::move(value)); })
                result.Set(key, std::move(value));
            else
                result.insert_or_assign(key, std::move(value));
        }
        map = std::move(result);
    }
};

template <JsonRecordType T>
struct JsonCodec<T> : JsonPlainCodec {
    // The order of this tuple is the order of the written members, and it also ties each member to
    // its flag in Kept.
    static constexpr auto kMembers = JsonMembersOf<T>();
    static constexpr std::size_t kCount = std::tuple_size_v<std::remove_const_t<decltype(kMembers)>>;

    static void Write(JsonWriter& out, const T& record) {
        const std::array<bool, kCount>& kept = Kept();
        out.BeginObject();
        std::size_t i = 0;
        // A fold over the comma operator runs left to right, so i++ gives each member its own
        // flag. Write, Read and Kept must all walk kMembers in the same order for the flags to
        // match.
        std::apply([&](const auto&... member) { (WriteMember(out, record, member, kept[i++]), ...); },
                   kMembers);
        out.EndObject();
    }
    // Fills the record in place, member by member. When one member throws, those before it already
    // have their new values, so a caller that needs all or nothing must read into a copy, as the
    // shared_ptr codec does.
    static void Read(const JsonNode& in, T& record) {
        if (!in.IsObject()) throw JsonError("expected an object, found " + in.KindName());
        const std::array<bool, kCount>& kept = Kept();
        std::size_t i = 0;
        std::apply([&](const auto&... member) { (ReadMember(in, record, member, kept[i++]), ...); },
                   kMembers);
    }

private:
    // The member rules, asked once per member.
    static const std::array<bool, kCount>& Kept() {
        // Worked out on first use, once for each record type, and kept for the rest of the run;
        // C++ makes this initialisation safe across threads. The resolver's answers must therefore
        // not depend on anything that changes later.
        static const std::array<bool, kCount> kept = [] {
            std::array<bool, kCount> result{};
            std::size_t i = 0;
            std::apply(
                [&](const auto&... member) {
                    ((result[i++] = SaveContractResolver::Keeps(JsonMemberInfo{
                          member.name(),
                          std::type_index(typeid(typename std::remove_cvref_t<decltype(member)>::Record)),
                          member.kWritable})),
                     ...);
                },
                kMembers);
            return result;
        }();
        return kept;
    }

    template <class Member>
    static void WriteMember(JsonWriter& out, const T& record, const Member& member, bool kept) {
        // The test comes before the key is written, because a key must be followed by a value. An
        // absent member leaves no trace, so reading the object into a record that already holds
        // something there leaves that in place.
        if (!kept || member.IsAbsent(record)) return;
        out.Key(member.name());
        member.Write(out, record);
    }

    template <class Member>
    static void ReadMember(const JsonNode& in, T& record, const Member& member, bool kept) {
        // A member the rules drop is ignored even when the JSON has it, so old or foreign data
        // can't set it.
        if (!kept) return;
        const std::optional<JsonNode> value = in.Find(member.name());
        if (!value || value->IsNull()) return;
        try {
            member.Read(*value, record);
        } catch (const JsonError& e) {
            // Adds this member's name to an error from further in. A bad number in the third item
            // of a list member first passes InElement(2) in the list codec and then gets the
            // list's name here.
            throw e.InMember(member.name());
        }
    }
};

}  // namespace Tavo
