/*
 * Opens an `AudioDevice` with SDL directed to ALSA and checks that no ALSA library text reaches
 * standard error, and that a machine without a sound card gets a single engine warning instead.
 * Two scoped helpers change state of the whole process, file descriptor 2 and an environment
 * variable, and put it back when they go.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// What the process writes to its standard error while it lives, read back by `Text`.
class CapturedStderr {
public:
    CapturedStderr() {
        // Text still buffered belongs to the old destination, so it has to leave before descriptor
        // 2 is swapped.
        std::fflush(stderr);
        // Swapping the descriptor, not a C++ stream, also catches what C libraries print by
        // themselves.
        saved_ = ::dup(2);
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~CapturedStderr() {
        Restore();
        std::filesystem::remove(path_);
    }
    std::string Text() {
        // Restoring first flushes the remaining text into the file, so the read below sees all of
        // it.
        Restore();
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    void Restore() {
        // Negative once restored: the destructor's call after `Text` then does nothing.
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::filesystem::path path_ =
        std::filesystem::temp_directory_path() / ("kestrel-stderr-" + std::to_string(::getpid()) + ".txt");
    int saved_ = -1;
};

// The ALSA driver asked for by name, as SDL picks it on a machine without a sound server.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // Copied, because the pointer from `getenv` may not survive the `setenv` below. An empty
        // `old_` means the variable was not set, and the destructor then removes it.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (old_)
            ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

TEST(AudioDevice, WithoutASoundCardOnlyTheGamesOwnWarningIsPrinted) {
    Engine engine;
    AudioMixer mixer(engine);
    std::vector<std::string> warnings;
    Log::Subscribe(HandlerKey(&warnings), [&](std::string_view message, std::string_view, LogType type) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    ScopedAudioDriver alsa("alsa");
    CapturedStderr captured;
    bool open = false;
    {
        // The device is destroyed before the text is read, so messages printed while closing count
        // too.
        AudioDevice device(mixer);
        open = device.isOpen();
    }
    const std::string printed = captured.Text();
    Log::Unsubscribe(HandlerKey(&warnings));

    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // The check above holds with or without a card; the warning is expected only without one.
    if (open) GTEST_SKIP() << "this machine has a sound card";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No audio device"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace engine
