#pragma once
#include "src/app/services/LocationData.h"

#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonRecord.h"
#include "src/foundation/io/JsonWriter.h"

#include <optional>
#include <tuple>

namespace Tavo {

// The JSON form of the saved world objects that carry a location (rockets, astronauts outside, flags).
// Written like any record. Read forgivingly, member by member: a member that is missing, null or of the
// wrong kind keeps the record's default and the others still read, so one bad value never loses a rocket.
// The location is read last from "location", or from the record itself, where older files kept its
// members. Used as `template <> struct JsonCodec<X> : RecordConverter<X> {};`.
template <class T>
struct RecordConverter : JsonPlainCodec {
    static void Write(JsonWriter& out, const T& record) {
        out.BeginObject();
        std::apply(
            [&](const auto&... member) {
                ((member.IsAbsent(record) ? void() : (out.Key(member.name()), member.Write(out, record))),
                 ...);
            },
            JsonMembersOf<T>());
        out.EndObject();
    }

    static void Read(const JsonNode& in, T& record) {
        if (!in.IsObject()) throw JsonError("expected an object, found " + in.KindName());
        std::apply([&](const auto&... member) { (ReadMember(in, record, member), ...); }, JsonMembersOf<T>());
        const std::optional<JsonNode> location = in.Find("location");
        record.location = LocationData::Read(location ? *location : in);
    }

private:
    template <class Member>
    static void ReadMember(const JsonNode& in, T& record, const Member& member) {
        const std::optional<JsonNode> node = in.Find(member.name());
        if (!node || node->IsNull()) return;
        // Into a copy, so a value that fails half-way leaves the default whole.
        typename Member::Value value = member.Get(record);
        try {
            JsonCodec<typename Member::Value>::Read(*node, value);
        } catch (const JsonError&) {
            return;
        }
        member.Get(record) = std::move(value);
    }
};

}  // namespace Tavo
