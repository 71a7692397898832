#pragma once
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Image files made to break decoders: real files whose headers lie, and crafted bytes that once
// broke a decoder.
namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

inline void Collect(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// Noise, so the compressed scan is long.
inline Bytes Jpeg(int width, int height) {
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::minstd_rand random(7);
    for (std::uint8_t& channel : rgb) channel = static_cast<std::uint8_t>(random());
    Bytes jpeg;
    stbi_write_jpg_to_func(Collect, &jpeg, width, height, 3, rgb.data(), 90);
    return jpeg;
}

inline void PutBe32(Bytes& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

inline std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header then claims another size, with a valid checksum so only the size is wrong.
inline Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    const engine::Color32 pixel{1, 2, 3, 4};
    Bytes png = engine::ImageCodec::EncodePng(1, 1, std::span(&pixel, 1));
    PutBe32(png, 16, width);
    PutBe32(png, 20, height);
    PutBe32(png, 29, Crc32(&png[12], 17));
    return png;
}

// A real JPEG whose frame header then claims another size.
inline Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = Jpeg(8, 8);
    for (size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// A Huffman table whose counts pass 256.
inline Bytes JpegHuffmanPast256() {
    return FromHex("ffd8ffc4001600ffd9");
}

// A PNG header with an empty image-data chunk.
inline Bytes PngWithoutImageData() {
    return FromHex("89504e470d0a1a0a0000000d49484452000000030000000308040000000100000000000049444154");
}

}  // namespace engine::testing
