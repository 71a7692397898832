#pragma once
#include <cstdint>

namespace engine {

class AudioMixer;

// The system's sound output, fed by the mixer from its own thread. When no device opens (no sound
// hardware, no driver) the game runs on silent, says so once in the log, and the mixer keeps time itself.
class AudioDevice {
public:
    explicit AudioDevice(AudioMixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* mixer, std::uint8_t* stream, int bytes);

    AudioMixer& mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace engine
