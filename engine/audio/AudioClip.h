#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved float samples in [-1, 1], mono or stereo, at its own sample rate.
class AudioClip {
public:
    // WAV file bytes (PCM of 8 to 32 bits, float, or the compressed kinds SDL reads); more than two channels
    // are mixed down to stereo. Null, with the reason in `error` when given, for anything else.
    static std::shared_ptr<AudioClip> FromWav(std::span<const std::uint8_t> bytes, std::string name = {},
                                              std::string* error = nullptr);
    // Interleaved samples as they are; null when the channel count is not 1 or 2, the rate is not
    // positive or the samples do not fill whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return static_cast<int>(data_.size() / static_cast<size_t>(channels_)); }
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
};

}  // namespace engine
