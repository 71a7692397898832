/*
 * Builds shared clips of mono or stereo float samples, either from samples already in memory or
 * from the bytes of a WAV file, which SDL decodes and converts at the file's own rate. The
 * constructor checks nothing; the two factory functions make sure that the data holds whole
 * frames. On failure both return null, and FromWav also gives a reason if the caller passed
 * somewhere to put it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <climits>
#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> samples) {
    // The channel count is tested first, so the remainder never divides by zero. Five stereo
    // samples are refused; an empty list passes.
    if ((channels != 1 && channels != 2) || frequency <= 0 ||
        samples.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const std::uint8_t> bytes, std::string name,
                                              std::string* error) {
    auto fail = [error](std::string reason) -> std::shared_ptr<AudioClip> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    // SDL takes the size as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return fail("no WAV data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close the stream itself, also when loading fails.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        return fail(std::string("not a readable WAV file: ") + SDL_GetError());

    // Anything above two channels is mixed down to stereo.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        return fail(std::string("unsupported WAV format: ") + SDL_GetError());
    }
    cvt.len = static_cast<int>(length);
    // SDL converts in place, so the buffer must have room for the largest intermediate size:
    // 16-bit samples double in size as floats.
    std::vector<Uint8> work(static_cast<size_t>(length) *
                            static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return fail(std::string("WAV conversion failed: ") + SDL_GetError());
    // Without a conversion SDL sets no converted length, so the loaded length counts.
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Drops an incomplete last frame: 5 stereo samples become 5 / 2 * 2 = 4.
    samples.resize(samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(std::move(name), channels, spec.freq, std::move(samples));
}

}  // namespace engine
