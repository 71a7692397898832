#pragma once
#include "src/audio/MusicTrack.h"

#include <vector>

namespace Tavo {

// What a music player plays: its tracks, where it starts and what happens after the last track.
class MusicPlaylist {
public:
    enum class PlaylistStart { First = 0, Random = 1 };
    enum class PlaylistEnd { Stop = 0, Loop = 1 };

    std::vector<MusicTrack> tracks;
    PlaylistStart onStart = PlaylistStart::First;
    PlaylistEnd onEnd = PlaylistEnd::Stop;

    // Uniform from 0 to the track count - 1; 0 for an empty list.
    int RandomIndex() const;
};

}  // namespace Tavo
