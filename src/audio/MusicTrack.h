#pragma once
#include <string>

namespace Tavo {

// One track of a music playlist.
struct MusicTrack {
    enum class TrackEnd { PlayNext = 0, PlayRandom = 1 };

    std::string clipName;  // a sound clip of the game's built-in resources (SoundClips)
    float volume = 1;
    float pitch = 1;
    TrackEnd onTrackEnd = TrackEnd::PlayNext;  // what follows when it ends
};

}  // namespace Tavo
