/*
 * Moves a playlist through one audio source as a small per-frame state machine. StartPlaying makes
 * a track current if there is none, and both it and a timed StopPlaying set the goal and duration
 * of the fade. Update then moves the level towards that goal, passes it to the source and stops
 * the music once a fade-out reaches zero. It also notices when a track has ended and lets
 * OnTrackEnded choose the successor. Between OnStart and OnDestroy, a change of the music-volume
 * setting reaches the source through a bound handler.
 */
#include "src/audio/MusicPlayer.h"

#include "src/audio/AudioSettings.h"
#include "src/audio/MusicPlaylist.h"
#include "src/audio/SoundClips.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Handler.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"

#include <cmath>
#include <limits>

namespace Tavo {

void MusicPlayer::StartPlaying(float time) {
    if (trackIndex == -1) {
        if (!playlist || playlist->tracks.empty()) return;
        PlayTrack(StartIndex());
    }
    // During a fade-out the current track goes on, and the level turns back up from where it
    // stands.
    fadeTime = time;
    targetFade = 1;
}

void MusicPlayer::StopPlaying(float time) {
    // Written as a negation so that a NaN time stops at once too.
    if (!(time > 0.01f)) {
        StopNow();
        return;
    }
    fadeTime = time;
    targetFade = 0;
}

void MusicPlayer::StopNow() {
    // The fade values stay as they are, so a PlayTrack straight afterwards goes on at the same
    // level; OnTrackEnded relies on this between tracks.
    trackIndex = -1;
    if (engine::AudioSource* s = source.Get()) s->Stop();
}

void MusicPlayer::PlayTrack(int index) {
    if (!playlist || index < 0 || index >= static_cast<int>(playlist->tracks.size())) {
        StopNow();
        return;
    }
    trackIndex = index;
    // Needs the new trackIndex, and comes before Play so that the track does not begin at its
    // predecessor's volume.
    UpdateVolume();
    const MusicTrack& track = playlist->tracks[static_cast<size_t>(index)];
    if (engine::AudioSource* s = source.Get()) {
        s->SetClip(SoundClips::Load(track.clipName));
        s->SetPitch(track.pitch);
        s->Play();
    }
    // The track before may have been the last user of its clip.
    SoundClips::ReleaseUnused();
}

void MusicPlayer::UpdateVolume() {
    const MusicTrack* track = CurrentTrack();
    engine::AudioSource* s = source.Get();
    if (!track || !s) return;
    // At fade 0.5, track volume 0.8 and a setting of 1 this gives 0.25 x 0.8 = 0.2.
    s->SetVolume(fade * fade * track->volume * AudioSettings::CurrentMusicVolume());
}

const MusicTrack* MusicPlayer::CurrentTrack() const {
    if (!playlist || trackIndex < 0 || trackIndex >= static_cast<int>(playlist->tracks.size()))
        return nullptr;
    return &playlist->tracks[static_cast<size_t>(trackIndex)];
}

// Needs a playlist; StartPlaying checks for one before it calls this.
int MusicPlayer::StartIndex() const {
    return playlist->onStart == MusicPlaylist::PlaylistStart::Random ? playlist->RandomIndex() : 0;
}

void MusicPlayer::OnTrackEnded() {
    const MusicTrack* track = CurrentTrack();
    if (!track) return;
    // Kept before StopNow sets trackIndex to -1.
    const int ended = trackIndex;
    const int count = static_cast<int>(playlist->tracks.size());
    const MusicTrack::TrackEnd next = track->onTrackEnd;
    StopNow();
    if (next == MusicTrack::TrackEnd::PlayNext) {
        // With three tracks, index 1 leads to 2; after 2, ended + 1 equals the count, so the list
        // loops or stays stopped.
        if (ended + 1 != count) {
            PlayTrack(ended + 1);
        } else if (playlist->onEnd == MusicPlaylist::PlaylistEnd::Loop) {
            // Round again from the start track at full level: a fade under way ends with the round.
            StartPlaying(0);
        }
        return;
    }
    // A random track never follows itself, except in a playlist of that one track.
    if (count == 1) {
        PlayTrack(0);
        return;
    }
    // Drawing again ends only because at least two tracks are left at this point.
    int drawn = playlist->RandomIndex();
    while (drawn == ended) drawn = playlist->RandomIndex();
    PlayTrack(drawn);
}

void MusicPlayer::OnStart() {
    if (AudioSettings* audio = AudioSettings::main.Get())
        audio->musicVolume.OnChange() += engine::Handler<>::Bind(this, &MusicPlayer::UpdateVolume);
}

void MusicPlayer::OnDestroy() {
    if (AudioSettings* audio = AudioSettings::main.Get())
        audio->musicVolume.OnChange() -= engine::Handler<>::Bind(this, &MusicPlayer::UpdateVolume);
}

void MusicPlayer::Update() {
    if (trackIndex == -1) return;
    const engine::AudioSource* s = source.Get();
    if (s && !s->isPlaying() && engine::Display::hasFocus()) OnTrackEnded();

    if (fade == targetFade) return;
    // A 2 s fade at 0.02 s per frame moves 0.01 a frame, about 100 frames for the full way. For
    // 0.01 s or less the infinite step reaches the target in this frame.
    const float step = fadeTime > 0.01f ? engine::Time::unscaledDeltaTime() / fadeTime
                                        : std::numeric_limits<float>::infinity();
    const float remaining = std::abs(targetFade - fade);
    // Landing exactly on the target lets the equality tests on fade work and prevents overshoot.
    if (step >= remaining)
        fade = targetFade;
    else
        fade += targetFade > fade ? step : -step;
    UpdateVolume();
    if (fade == 0 && targetFade == 0) StopNow();
}

}  // namespace Tavo
