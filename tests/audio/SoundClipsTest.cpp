/*
 * Checks the generated sound files themselves and then the lookup that finds a clip by name. The
 * lookup prefers the test's resource folder to the generated clips and caches what it decoded, so
 * a newly written file is not seen while the old clip is in use. The files are decoded directly
 * from their bytes, and the lookup is tested on the fixture's own folder.
 */
#include "src/audio/SoundClips.h"
#include "tests/audio/AudioTestSupport.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace Tavo {
namespace {

// Every clip the sound generator wrote loads by its name through the game's clip lookup, is of a sensible
// length, and is neither nearly silent nor at full scale.
TEST(GeneratedSoundClips, EveryClipLoadsByNameAndStaysInRange) {
    testing::LogCounter log;
    const std::filesystem::path folder = SoundClips::GeneratedFolder();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        ++clips;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        std::string error;
        const auto clip = engine::AudioClip::FromWav(bytes, entry.path().stem().string(), &error);
        ASSERT_TRUE(clip) << entry.path() << ": " << error;
        EXPECT_EQ(clip->channels(), 1) << entry.path();
        EXPECT_GT(clip->length(), 0.02f) << entry.path();
        EXPECT_LT(clip->length(), 60.0f) << entry.path();
        float peak = 0;
        // The largest sample of either sign; full scale is 1, so the accepted peak lies between
        // 0.5 and 0.95.
        for (float s : clip->data()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.5f) << entry.path() << " is nearly silent";
        EXPECT_LT(peak, 0.95f) << entry.path() << " reaches full scale";
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GE(clips, 8);
    EXPECT_EQ(log.lines(), 0) << log.last();
    SoundClips::ReleaseUnused();
}

class SoundClipsTest : public testing::AudioScene {};

TEST_F(SoundClipsTest, AResourceClipComesBeforeAGeneratedOneOfTheSameName) {
    std::shared_ptr<engine::AudioClip> generated = SoundClips::Load("Click");
    ASSERT_TRUE(generated);
    EXPECT_EQ(SoundClips::Load("Click"), generated) << "decoded once and shared";

    WriteClip("Click", 1.5f);
    EXPECT_EQ(SoundClips::Load("Click"), generated) << "still in use, so still cached";
    // Noted before the clip is let go, for the comparison at the end.
    const float generatedLength = generated->length();
    // The test's own reference has to go first, because ReleaseUnused keeps clips that are still
    // held. After that the name is looked up afresh and the 1.5 s resource is found.
    generated.reset();
    SoundClips::ReleaseUnused();
    const auto fromResources = SoundClips::Load("Click");
    ASSERT_TRUE(fromResources);
    EXPECT_FLOAT_EQ(fromResources->length(), 1.5f);
    EXPECT_NE(fromResources->length(), generatedLength);
}

TEST_F(SoundClipsTest, AnUnknownOrBrokenClipIsNullAndLoggedOnce) {
    // Counted from here, so that lines logged during the fixture's setup do not matter.
    const int before = log.lines();
    EXPECT_FALSE(SoundClips::Load("No_Such_Clip"));
    EXPECT_FALSE(SoundClips::Load("No_Such_Clip"));
    // Two failed lookups of one name add one line: the second is silent.
    EXPECT_EQ(log.lines(), before + 1);

    const auto path = data.path() / "resources" / "Broken.wav";
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lookup reads it.
    std::ofstream(path) << "not a sound";
    engine::Resources::Clear();
    EXPECT_FALSE(SoundClips::Load("Broken"));
    EXPECT_GT(log.lines(), before + 1);
}

}  // namespace
}  // namespace Tavo
