/*
 * Plays short generated tones through a music player and steps the engine frame by frame to see
 * which track plays and how loud. The player moves on when it finds its source silent, and the
 * playlist decides what follows: the next track, a random one, the first again or nothing. Its
 * fade is a linear level from 0 to 1, while the source's volume is that level squared times the
 * music volume. Tests compare the track index, the fade and the source after a known number of
 * frames.
 */
#include "src/audio/MusicPlayer.h"
#include "src/audio/MusicPlaylist.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using TrackEnd = MusicTrack::TrackEnd;
using PlaylistEnd = MusicPlaylist::PlaylistEnd;
using PlaylistStart = MusicPlaylist::PlaylistStart;

class MusicPlayerTest : public testing::AudioScene {
protected:
    MusicPlayerTest() {
        // At 60 frames a second 0.1 s is 6 frames, so a few dozen frames cover several track
        // changes; the 10 s clip outlasts the fades that use it.
        for (const char* name : {"Track_0", "Track_1", "Track_2"}) WriteClip(name, 0.1f);
        WriteClip("Track_Long", 10.0f);
        auto* object = engine::SceneObject::Create("Music");
        source = object->AddComponent<engine::AudioSource>();
        music = object->AddComponent<MusicPlayer>();
        music->source = source;
        driver.Step();
    }

    void SetPlaylist(int tracks, TrackEnd onTrackEnd, PlaylistEnd onEnd,
                     PlaylistStart onStart = PlaylistStart::First, const char* clip = nullptr) {
        auto playlist = std::make_shared<MusicPlaylist>();
        for (int i = 0; i < tracks; ++i) {
            MusicTrack track;
            // With a clip name given, every track plays that clip; otherwise track i plays
            // Track_i, of which the fixture writes three.
            track.clipName = clip ? clip : "Track_" + std::to_string(i);
            track.onTrackEnd = onTrackEnd;
            playlist->tracks.push_back(track);
        }
        playlist->onEnd = onEnd;
        playlist->onStart = onStart;
        music->playlist = playlist;
    }
    // The tracks that played, in order (-1 once nothing plays), over `frames` frames.
    std::vector<int> Sequence(int frames) {
        // Notes changes of the index, not starts: a track that repeats itself adds no entry.
        std::vector<int> played{music->trackIndex};
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            if (music->trackIndex != played.back()) played.push_back(music->trackIndex);
        }
        return played;
    }

    engine::AudioSource* source = nullptr;
    MusicPlayer* music = nullptr;
};

TEST_F(MusicPlayerTest, PlaysNextTracksAndLoopsOrStopsAtTheEnd) {
    struct Case {
        const char* name;
        PlaylistEnd onEnd;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"loop", PlaylistEnd::Loop, {0, 1, 2, 0, 1, 2, 0}},
        {"stop", PlaylistEnd::Stop, {0, 1, 2, -1}},
    };
    for (const Case& c : cases) {
        // Puts the player back to nothing playing, so that the second case does not continue the
        // first one's playlist.
        music->StopNow();
        SetPlaylist(3, TrackEnd::PlayNext, c.onEnd);
        // Six changes at 7 frames each take 42 of the 45 frames stepped below, which leaves no
        // room for a seventh.
        music->StartPlaying(0);
        EXPECT_EQ(Sequence(45), c.expected) << c.name;  // a track lasts 6 to 7 frames
    }
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, ARandomTrackNeverFollowsItselfAndALoneOneRepeats) {
    SetPlaylist(2, TrackEnd::PlayRandom, PlaylistEnd::Stop, PlaylistStart::Random);
    music->StartPlaying(0);
    const std::vector<int> played = Sequence(200);
    // Guards the loop below against passing on a short list; 200 frames at about 7 per track give
    // some 28 changes.
    ASSERT_GT(played.size(), 20u);
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "at " << i;

    SetPlaylist(1, TrackEnd::PlayRandom, PlaylistEnd::Stop);
    music->StopNow();
    music->StartPlaying(0);
    // One entry alone could also mean that the track ended and stayed silent. Forty frames are
    // more than six times its length, so the source still playing proves the repeat.
    EXPECT_EQ(Sequence(40), std::vector<int>{0});
    EXPECT_TRUE(source->isPlaying()) << "the lone track plays again";
}

TEST_F(MusicPlayerTest, AnEmptyPlaylistPlaysNothing) {
    SetPlaylist(0, TrackEnd::PlayNext, PlaylistEnd::Loop);
    // A fade-in of 2 s is asked for, but with no track to play the target stays 0 and the index
    // -1.
    music->StartPlaying(2);
    EXPECT_EQ(music->trackIndex, -1);
    EXPECT_EQ(music->targetFade, 0);
    driver.StepFrames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, FadesAlongASquaredCurveOnUnscaledTime) {
    SetPlaylist(1, TrackEnd::PlayNext, PlaylistEnd::Loop, PlaylistStart::First, "Track_Long");
    audio->SetMusicVolume(0.5f);
    engine::Time::SetTimeScale(0);  // paused: music fades all the same
    music->StartPlaying(1.0f);
    // At frame 30 the level is 0.6 and the volume 0.6 * 0.6 * 0.5 = 0.18; doubling the music
    // volume afterwards gives the 0.36 checked below.
    for (int frame = 1; frame <= 30; ++frame) {
        driver.Step(0.02f);
        const float level = 0.02f * static_cast<float>(frame);
        EXPECT_NEAR(music->fade, level, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(source->volume(), level * level * 0.5f, 1e-5f) << "frame " << frame;
    }
    // A change of the music volume applies at once, in the middle of the fade.
    audio->SetMusicVolume(1);
    EXPECT_NEAR(source->volume(), 0.36f, 1e-5f);
    // The remaining 0.4 of a 1 s fade needs 24 frames, so by now the level must have stopped at
    // exactly 1.
    driver.StepFrames(30);
    EXPECT_EQ(music->fade, 1);

    music->StopPlaying(4);
    for (int i = 0; i < 8; ++i) driver.Step(0.25f);
    EXPECT_NEAR(source->volume(), 0.25f, 1e-5f);  // half way down after 2 s: (1 - 2 / 4) squared
    EXPECT_EQ(music->trackIndex, 0);
    // Seven more steps bring the fade to 1 - 3.75 / 4 = 0.0625, still audible. The step after them
    // reaches 0, and only then are the track and the source stopped.
    for (int i = 0; i < 7; ++i) driver.Step(0.25f);
    EXPECT_GT(music->fade, 0);
    driver.Step(0.25f);
    EXPECT_EQ(music->fade, 0);
    EXPECT_EQ(music->trackIndex, -1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, StoppingWithoutFadeTimeStopsAtOnceAndStartingTurnsAFadeAround) {
    SetPlaylist(1, TrackEnd::PlayNext, PlaylistEnd::Loop, PlaylistStart::First, "Track_Long");
    music->StartPlaying(0);
    driver.Step();
    EXPECT_EQ(music->fade, 1);
    music->StopPlaying(0);
    EXPECT_EQ(music->trackIndex, -1);
    EXPECT_FALSE(source->isPlaying());

    music->StartPlaying(0);
    driver.Step();
    const auto clip = source->clip();
    music->StopPlaying(2);
    // Half a second of a 2 s fade-out leaves the level near 0.75. Turning around needs about 30
    // frames to climb back, well within the 70 stepped below.
    driver.StepFrames(30);
    EXPECT_LT(music->fade, 1);
    music->StartPlaying(2);  // turned around, not restarted
    EXPECT_EQ(source->clip(), clip);
    EXPECT_TRUE(source->isPlaying());
    driver.StepFrames(70);
    EXPECT_EQ(music->fade, 1);
}

TEST_F(MusicPlayerTest, ASilentSourceDoesNotMoveThePlaylistOnWithoutFocus) {
    SetPlaylist(3, TrackEnd::PlayNext, PlaylistEnd::Loop);
    music->StartPlaying(0);
    engine::Display::SetFocus(false);
    // Over three track lengths pass, yet the index stays at 0, because silence without focus does
    // not count as the end of a track. The first frame with focus then moves on.
    driver.StepFrames(20);
    EXPECT_EQ(music->trackIndex, 0);
    EXPECT_FALSE(source->isPlaying());
    engine::Display::SetFocus(true);
    driver.Step();
    EXPECT_EQ(music->trackIndex, 1);
    EXPECT_TRUE(source->isPlaying());
}

// Looping round to the first track starts it at full level, whatever fade was under way when the last track
// ended: a fade-out or a slow fade-in.
TEST_F(MusicPlayerTest, TheLoopStartsTheFirstTrackAtFullLevel) {
    struct Case {
        const char* name;
        float fadeIn;   // seconds of the fade-in at the start
        float fadeOut;  // seconds of a fade-out asked for after the first frame; 0 asks for none
    };
    for (const Case& c : {Case{"fading out", 0, 0.5f}, Case{"fading in", 2.0f, 0}}) {
        SCOPED_TRACE(c.name);
        music->StopNow();
        // The previous case ends at full level, and a fade-in has to begin from 0.
        music->fade = 0;
        SetPlaylist(1, TrackEnd::PlayNext, PlaylistEnd::Loop);  // 0.1 s, shorter than either fade
        music->StartPlaying(c.fadeIn);
        driver.Step();
        if (c.fadeOut > 0) music->StopPlaying(c.fadeOut);
        // After this frame the fade-out stands near 0.97 and the fade-in near 0.02, so both are
        // under way when the track ends.
        driver.Step();
        ASSERT_GT(music->fade, 0);
        ASSERT_LT(music->fade, 1);
        // The limit keeps a source that never falls silent from hanging the test.
        for (int i = 0; i < 30 && source->isPlaying(); ++i) driver.Step();
        driver.Step();  // the frame that sees the end
        EXPECT_EQ(music->trackIndex, 0);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(music->fade, 1);
        // The new start also replaces a fade-out's target of 0, so the level does not sink again.
        EXPECT_EQ(music->targetFade, 1);
        EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    }
}

}  // namespace
}  // namespace Tavo
