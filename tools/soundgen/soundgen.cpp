// soundgen <folder> <clip>...: writes each named clip as <folder>/<clip>.wav (16-bit PCM, mono, 22050 Hz).
// Every clip is synthesised from code, the same bytes on every run: short tones and noise for the interface
// sounds, slow chord pads with a plucked line for the music.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A fixed linear congruential generator, so the noise is the same everywhere.
class Noise {
public:
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x4b657374726c;
};

Samples Silence(double seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0);
}

// Adds a sine whose frequency slides from `from` to `to` Hz, with an attack and an exponential decay.
void AddTone(Samples& out, double start, double length, double from, double to, double gain, double attack,
             double decay) {
    double phase = 0;
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = from + (to - from) * (t / length);
        phase += 2 * kPi * frequency / kRate;
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double fall = std::exp(-t / decay);
        const double tail = std::min(1.0, (length - t) / 0.005);  // no click at the end
        out[first + i] += gain * rise * fall * tail * std::sin(phase);
    }
}

// Adds low-passed noise with an exponential decay.
void AddNoise(Samples& out, double start, double length, double gain, double decay, double smoothing,
              Noise& noise) {
    double low = 0;
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += (noise.Next() - low) * smoothing;
        out[first + i] += gain * std::exp(-t / decay) * low;
    }
}

// A soft pad note: a few detuned harmonics with slow attack and release.
void AddPad(Samples& out, double start, double length, double frequency, double gain) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    const double attack = length * 0.3;
    const double release = length * 0.4;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double envelope = 1;
        if (t < attack) envelope = t / attack;
        if (t > length - release) envelope = std::max(0.0, (length - t) / release);
        double value = 0;
        value += std::sin(2 * kPi * frequency * t);
        value += 0.5 * std::sin(2 * kPi * frequency * 1.003 * t);
        value += 0.25 * std::sin(2 * kPi * frequency * 2.0 * t);
        value += 0.12 * std::sin(2 * kPi * frequency * 3.0 * t);
        out[first + i] += gain * envelope * value / 1.87;
    }
}

// A plucked note: a decaying sine with a touch of its octave.
void AddPluck(Samples& out, double start, double frequency, double gain) {
    AddTone(out, start, 1.2, frequency, frequency, gain, 0.004, 0.35);
    AddTone(out, start, 0.6, frequency * 2, frequency * 2, gain * 0.3, 0.002, 0.15);
}

// A feedback echo, which gives the music some room.
void AddEcho(Samples& out, double delay, double feedback, double mix) {
    const size_t offset = static_cast<size_t>(delay * kRate);
    Samples wet(out.size(), 0.0);
    for (size_t i = offset; i < out.size(); ++i) wet[i] = (out[i - offset] + wet[i - offset]) * feedback;
    for (size_t i = 0; i < out.size(); ++i) out[i] += wet[i] * mix;
}

double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Samples Click() {
    Samples out = Silence(0.06);
    Noise noise;
    AddTone(out, 0, 0.06, 2400, 1800, 0.55, 0.0005, 0.012);
    AddNoise(out, 0, 0.01, 0.25, 0.002, 0.6, noise);
    return out;
}

Samples Pickup() {
    Samples out = Silence(0.16);
    AddTone(out, 0, 0.16, 520, 1150, 0.5, 0.004, 0.07);
    AddTone(out, 0.03, 0.12, 1040, 2300, 0.15, 0.004, 0.05);
    return out;
}

Samples Drop() {
    Samples out = Silence(0.2);
    Noise noise;
    AddTone(out, 0, 0.2, 900, 380, 0.45, 0.003, 0.06);
    AddTone(out, 0, 0.2, 140, 90, 0.5, 0.002, 0.05);
    AddNoise(out, 0, 0.05, 0.15, 0.01, 0.2, noise);
    return out;
}

Samples Deny() {
    Samples out = Silence(0.32);
    // Two low, slightly harsh pulses: a fundamental with odd harmonics.
    for (double start : {0.0, 0.16}) {
        for (int harmonic = 1; harmonic <= 7; harmonic += 2)
            AddTone(out, start, 0.13, 170.0 * harmonic, 160.0 * harmonic, 0.32 / harmonic, 0.003, 0.08);
    }
    return out;
}

// `seconds` of sound that loop without a seam: `sample` makes them (and a little more) one sample at a time
// from the time in seconds, and the extra tail is cross-faded into the head.
Samples SeamlessLoop(double seconds, const std::function<double(double)>& sample) {
    constexpr double kFade = 0.25;
    const size_t count = static_cast<size_t>(seconds * kRate);
    const size_t fade = static_cast<size_t>(kFade * kRate);
    Samples raw(count + fade, 0.0);
    for (size_t i = 0; i < raw.size(); ++i) raw[i] = sample(static_cast<double>(i) / kRate);
    Samples out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = raw[i] * w + raw[count + i] * (1.0 - w);
    }
    return out;
}

// The roar of a running engine: deep filtered noise over a low hum, two seconds (the hum makes whole
// cycles).
Samples EngineLoop() {
    Noise noise;
    double low = 0;
    double lower = 0;
    return SeamlessLoop(2.0, [&](double t) {
        low += (noise.Next() - low) * 0.12;
        lower += (low - lower) * 0.25;
        return 1.4 * lower + 0.12 * std::sin(2 * kPi * 55.0 * t) + 0.06 * std::sin(2 * kPi * 110.0 * t);
    });
}

// The rush of air past a fast vehicle: band-passed noise that swells slowly, three seconds.
Samples AirflowLoop() {
    Noise noise;
    double low = 0;
    double lower = 0;
    return SeamlessLoop(3.0, [&](double t) {
        low += (noise.Next() - low) * 0.35;
        lower += (low - lower) * 0.08;
        const double swell = 0.8 + 0.2 * std::sin(2 * kPi * t / 1.5);
        return (low - lower) * swell;
    });
}

// The crackling roar of plasma around a re-entering vehicle: low noise with bursts of sharper crackle.
Samples ReentryBurnLoop() {
    Noise noise;
    Noise crackle;
    double low = 0;
    double burst = 0;
    return SeamlessLoop(3.0, [&](double t) {
        low += (noise.Next() - low) * 0.06;
        const double c = crackle.Next();
        burst = c > 0.985 ? 1.0 : burst * 0.995;
        return 1.6 * low + 0.35 * burst * c + 0.05 * std::sin(2 * kPi * 40.0 * t);
    });
}

// Chords as semitones from A4, one per bar.
using Chord = std::vector<int>;

Samples Theme(const std::vector<Chord>& chords, const std::vector<int>& line, double barSeconds,
              double padGain, double pluckGain, double echo) {
    Samples out = Silence(barSeconds * static_cast<double>(chords.size()) + 1.5);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = barSeconds * static_cast<double>(bar);
        for (int semitone : chords[bar]) AddPad(out, start, barSeconds * 1.15, Note(semitone), padGain);
        AddPad(out, start, barSeconds * 1.15, Note(chords[bar][0] - 12), padGain * 0.8);
    }
    const double step = barSeconds / 4;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != 99) AddPluck(out, step * static_cast<double>(i), Note(line[i]), pluckGain);
    AddEcho(out, step * 0.75, 0.35, echo);
    return out;
}

Samples MenuTheme() {
    // A minor, F, C, G, twice; a slow line over it.
    const std::vector<Chord> chords = {{-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7},
                                       {-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7}};
    const std::vector<int> line = {0, 99, 3, 7, 5, 99, 3, 0, 7, 99, 5, 3, 2, 99, 5,  7,
                                   0, 99, 3, 7, 8, 99, 7, 5, 3, 99, 2, 0, 2, 99, 99, 99};
    return Theme(chords, line, 3.0, 0.09, 0.16, 0.45);
}

Samples BuildTheme() {
    // C, A minor, F, G: brighter and busier, for the workshop.
    const std::vector<Chord> chords = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7},
                                       {-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    std::vector<int> line;
    const int pattern[] = {3, 7, 10, 7, 0, 3, 7, 3, -4, 0, 3, 0, -2, 2, 5, 2};
    for (int round = 0; round < 2; ++round)
        for (int semitone : pattern) line.push_back(semitone);
    return Theme(chords, line, 2.5, 0.08, 0.14, 0.3);
}

// Deep drones with a slow wind of filtered noise: music for the dark between planets.
Samples SpaceTheme(int rootSemitone, std::uint64_t variant) {
    Samples out = Silence(24);
    const int intervals[] = {0, 7, 12, 15};
    for (int i = 0; i < 4; ++i) {
        const double start = i * 5.0;
        AddPad(out, start, 9.0, Note(rootSemitone - 24), 0.12);
        AddPad(out, start, 9.0, Note(rootSemitone - 12 + intervals[i]), 0.07);
        AddPad(out, start + 2.0, 7.0, Note(rootSemitone + intervals[(i + static_cast<int>(variant)) % 4]),
               0.04);
    }
    Noise noise;
    for (std::uint64_t i = 0; i < variant; ++i) noise.Next();
    double low = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += (noise.Next() - low) * 0.01;
        const double swell = 0.5 + 0.5 * std::sin(2 * kPi * t / 12.0);
        const double edge = std::min(1.0, std::min(t, 24.0 - t) / 2.0);
        out[i] += 0.25 * low * swell * edge;
    }
    AddEcho(out, 0.6, 0.45, 0.4);
    return out;
}

void PutLe(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> Wav(const Samples& samples) {
    // Normalised to -1 dBFS peak, so every clip uses the range and none clips.
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    const double gain = peak > 0 ? 0.891 / peak : 0;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    for (char c : std::string("RIFF")) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLe(bytes, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);  // PCM
    PutLe(bytes, 1, 2);  // mono
    PutLe(bytes, kRate, 4);
    PutLe(bytes, kRate * 2, 4);
    PutLe(bytes, 2, 2);
    PutLe(bytes, 16, 2);
    for (char c : std::string("data")) bytes.push_back(static_cast<std::uint8_t>(c));
    PutLe(bytes, dataBytes, 4);
    for (double s : samples) {
        const double scaled = std::clamp(s * gain, -1.0, 1.0) * 32767.0;
        const auto value = static_cast<std::int16_t>(std::lrint(scaled));
        PutLe(bytes, static_cast<std::uint16_t>(value), 2);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen <folder> <clip>...\n");
        return 2;
    }
    const std::map<std::string, std::function<Samples()>> makers = {
        {"Click", Click},
        {"Pickup", Pickup},
        {"Drop", Drop},
        {"Deny", Deny},
        {"Engine_Loop", EngineLoop},
        {"Airflow_Loop", AirflowLoop},
        {"Reentry_Burn", ReentryBurnLoop},
        {"Menu_Theme", MenuTheme},
        {"Build_Theme", BuildTheme},
        {"Space_Theme_1", [] { return SpaceTheme(-5, 1); }},
        {"Space_Theme_2", [] { return SpaceTheme(-9, 2); }},
    };
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: can't make %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const auto maker = makers.find(argv[i]);
        if (maker == makers.end()) {
            std::fprintf(stderr, "soundgen: no recipe for a clip named '%s'\n", argv[i]);
            return 1;
        }
        const std::vector<std::uint8_t> bytes = Wav(maker->second());
        const std::filesystem::path path = folder / (maker->first + ".wav");
        // Written beside the target and renamed, so a stopped build never leaves half a clip.
        const std::filesystem::path temporary = path.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "soundgen: can't write %s\n", temporary.string().c_str());
                return 1;
            }
        }
        std::filesystem::rename(temporary, path, error);
        if (error) {
            std::fprintf(stderr, "soundgen: can't write %s: %s\n", path.string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    return 0;
}
