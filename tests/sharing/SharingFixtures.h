#pragma once
#include "src/world/saves/Blueprint.h"

#include "src/foundation/io/Base64.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo::testing {

// A design of `partCount` parts with varied positions, turns, variables and two stages, so its JSON packs
// about as a real one does.
inline Blueprint SharedDesign(int partCount) {
    static const char* const kNames[] = {"Fuel Tank", "Engine Valiant", "Capsule", "Separator", "Parachute"};
    Blueprint blueprint;
    blueprint.center = 10.0f;
    for (int i = 0; i < partCount; ++i) {
        PartSave part;
        part.name = kNames[i % 5];
        part.position = {static_cast<float>(i % 7) * 0.5f + 7.0f, static_cast<float>(i) * 1.5f};
        part.orientation = {i % 3 == 0 ? -1.0f : 1.0f, 1.0f, static_cast<float>((i % 4) * 90)};
        part.NUMBER_VARIABLES.Set("fuel_percent", static_cast<double>(i % 100) / 100.0);
        part.TOGGLE_VARIABLES.Set("on", i % 2 == 0);
        part.TEXT_VARIABLES.Set("label", i % 11 == 0
                                             ? std::optional<std::string>("Stage \u00e9 " + std::to_string(i))
                                             : std::nullopt);
        blueprint.parts.push_back(std::move(part));
    }
    StageSave first{1, {}};
    StageSave second{2, {}};
    for (int i = 0; i < partCount; ++i) (i % 2 == 0 ? first : second).partIndexes.push_back(i);
    blueprint.stages = {first, second};
    return blueprint;
}

// One gzip member of `mebibytes` MiB of zeros, quick to make: one MiB is deflated once, ending on a byte
// boundary, and that piece repeated (it refers back only into itself); the trailer is the real one.
inline std::vector<std::uint8_t> ZerosGzip(std::size_t mebibytes) {
    const std::vector<std::uint8_t> zeros(1u << 20, 0);
    std::vector<std::uint8_t> piece(deflateBound(nullptr, zeros.size()) + 64);
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib");
    stream.next_in = const_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(zeros.size());
    stream.next_out = piece.data();
    stream.avail_out = static_cast<uInt>(piece.size());
    deflate(&stream, Z_FULL_FLUSH);
    piece.resize(piece.size() - stream.avail_out);
    deflateEnd(&stream);

    std::vector<std::uint8_t> out = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 255};
    uLong crc = crc32(0, nullptr, 0);
    for (std::size_t i = 0; i < mebibytes; ++i) {
        out.insert(out.end(), piece.begin(), piece.end());
        crc = crc32(crc, zeros.data(), static_cast<uInt>(zeros.size()));
    }
    out.insert(out.end(), {3, 0});  // a last, empty fixed block
    const std::uint64_t size = std::uint64_t(mebibytes) << 20;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    return out;
}

}  // namespace Tavo::testing
