#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class AudioSource;
}

namespace Tavo {

class MusicPlaylist;
struct MusicTrack;

// Plays a playlist on one audio source, fading in and out over a given time (the level is squared, so the
// loudness follows the fade smoothly) and moving on to the next or a random track when one ends. A silent
// source does not move the playlist on while the game lacks the input focus. Runs on unscaled time.
class MusicPlayer : public engine::Behaviour {
public:
    std::shared_ptr<const MusicPlaylist> playlist;
    engine::Ref<engine::AudioSource> source;

    int trackIndex = -1;   // -1 while nothing plays
    float fade = 0;        // current level, 0 to 1
    float targetFade = 0;  // 1 while playing, 0 while stopping
    float fadeTime = 0;    // seconds a full fade takes

    // Starts the playlist unless a track is current (an empty playlist plays nothing), and fades in.
    void StartPlaying(float time);
    // Fades out over `time`, or stops at once for 0.01 s or less.
    void StopPlaying(float time);
    void StopNow();
    void PlayTrack(int index);
    void UpdateVolume();

protected:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    const MusicTrack* CurrentTrack() const;
    int StartIndex() const;
    void OnTrackEnded();
};

}  // namespace Tavo
