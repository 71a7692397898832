#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

namespace engine {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints its own lines to the terminal before SDL gives up on it; the game's
// one warning says all there is to say. ALSA is SDL's to load, so it is reached by name: on a system
// without it nothing prints anyway. The library stays loaded, so SDL later gets this same copy.
void SilenceAlsaMessages() {
    static const bool silenced = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&IgnoreAlsaMessage) == 0;
    }();
    (void)silenced;
}

}  // namespace

AudioDevice::AudioDevice(AudioMixer& mixer) : mixer_(mixer) {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device, the game runs without sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms at 48 kHz
    want.callback = [](void* user, Uint8* stream, int bytes) { Callback(user, stream, bytes); };
    want.userdata = &mixer_;
    // No changes allowed: SDL converts from our format to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No audio device, the game runs without sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_.SetClockedByFrames(false);
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    mixer_.SetClockedByFrames(true);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* mixer, std::uint8_t* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
