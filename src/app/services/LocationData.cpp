/*
 * Reads a saved location field by field, so one bad field falls back to its default without losing
 * the others.
 */
#include "src/app/services/LocationData.h"

#include "src/foundation/io/JsonCodec.h"
#include "src/foundation/io/JsonNode.h"

namespace Tavo {
namespace {

Double2 ReadVector(const JsonNode& in, std::string_view name) {
    const std::optional<JsonNode> node = in.Find(name);
    Double2 value(0.0, 0.0);
    if (!node || node->IsNull()) return value;
    try {
        JsonCodec<Double2>::Read(*node, value);
    } catch (const JsonError&) {
        // A failed read may have filled part of `value`, so a fresh zero vector is returned
        // instead.
        return Double2(0.0, 0.0);
    }
    return value;
}

}  // namespace

LocationData LocationData::Read(const JsonNode& in) {
    LocationData data;
    if (!in.IsObject()) return data;
    std::optional<JsonNode> address = in.Find("address");
    // A null "address" also falls back to the old spelling; a value that isn't a string leaves the
    // address empty.
    if (!address || address->IsNull()) address = in.Find("adress");
    if (address && address->IsString()) data.address = address->AsString();
    data.position = ReadVector(in, "position");
    data.velocity = ReadVector(in, "velocity");
    return data;
}

}  // namespace Tavo
