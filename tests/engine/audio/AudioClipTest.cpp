/*
 * Builds WAV files in memory and checks that `AudioClip` decodes them to float samples in file
 * order, or gives no clip when the input cannot be used. `Bytes` flattens typed samples to raw
 * bytes, `Wav` puts a header in front of them, and the tests pass the result to `FromWav`. The
 * sample-list entry point, `FromSamples`, is checked only for input that it turns down.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using engine::AudioClip;

namespace {

// A WAV file of the given format around raw sample bytes.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
    };
    auto u32 = [&put](std::uint32_t v) { put(&v, 4); };  // the test machines are little-endian, like WAV
    auto u16 = [&put](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8-byte prefix: the remaining 36 header bytes plus the data.
    // Four 16-bit samples give 36 + 8 = 44 in a file of 52 bytes.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    put("WAVEfmt ", 8);
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(static_cast<std::uint32_t>(data.size()));
    put(data.data(), data.size());
    return out;
}

template <class T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<std::uint8_t> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.data(), out.size());
    return out;
}

}  // namespace

TEST(AudioClipTest, ReadsCommonWavFormatsAsFloats) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        int channels;
        int frequency;
        std::vector<float> expected;
    };
    // Integer samples are scaled to -1..1. 16-bit values divide by 32768, so 16384 becomes 0.5;
    // 8-bit values are unsigned around 128, so 192 becomes (192 - 128) / 128 = 0.5 and 0 becomes
    // -1. Format 3 holds floats, which come through unchanged.
    const Case cases[] = {
        {"16-bit mono",
         Wav(1, 1, 22050, 16, Bytes(std::vector<std::int16_t>{0, 16384, -32768, 32767})),
         1,
         22050,
         {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        {"8-bit stereo",
         Wav(1, 2, 8000, 8, {128, 0, 192, 255}),
         2,
         8000,
         {0.0f, -1.0f, 0.5f, 127.0f / 128.0f}},
        {"float mono",
         Wav(3, 1, 48000, 32, Bytes(std::vector<float>{0.25f, -0.75f})),
         1,
         48000,
         {0.25f, -0.75f}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto clip = AudioClip::FromWav(c.file, "clip", &error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.what;
        // Must stop the test on a mismatch, because the loop below indexes the clip by the
        // expected size.
        ASSERT_EQ(clip->data().size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(clip->data()[i], c.expected[i], 1e-4f) << c.what << " " << i;
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / c.frequency) << c.what;
    }
}

TEST(AudioClipTest, BytesThatAreNoWavAreRefusedWithAReason) {
    std::vector<std::uint8_t> truncated = Wav(1, 1, 8000, 16, Bytes(std::vector<std::int16_t>{1, 2, 3}));
    // 20 bytes end right after the format chunk's size field, so the 16 bytes it announces are not
    // there.
    truncated.resize(20);
    const std::vector<std::vector<std::uint8_t>> bad = {
        {}, {'R', 'I', 'F', 'F'}, truncated, Wav(1, 1, 8000, 13, {1, 2, 3, 4})};
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav(bytes, "bad", &error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
    // Three values cannot fill whole stereo frames.
    EXPECT_FALSE(AudioClip::FromSamples("odd", 2, 100, {1, 2, 3}));
    EXPECT_FALSE(AudioClip::FromSamples("surround", 6, 100, {}));
    EXPECT_FALSE(AudioClip::FromSamples("no rate", 1, 0, {1}));
}
