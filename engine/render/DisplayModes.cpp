/*
 * Asks SDL about display 0, holding the video subsystem open for the length of each call. Failure
 * gives an empty list or an empty Resolution, not an error.
 */
#include "engine/render/DisplayModes.h"

#include <SDL.h>

namespace engine {
namespace {

// Holds the video subsystem for the length of one question.
class VideoScope {
public:
    VideoScope() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~VideoScope() {
        // SDL counts initialisations per subsystem, so this returns only our own and leaves video
        // running for a window that opened it earlier. A failed start took no count to return.
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoScope(const VideoScope&) = delete;
    VideoScope& operator=(const VideoScope&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

Resolution FromMode(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, mode.refresh_rate};
}

}  // namespace

std::vector<Resolution> DisplayModes::Read() {
    VideoScope video;
    std::vector<Resolution> modes;
    if (!video.ok()) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    // A negative count, SDL's sign of an error, skips the loop.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(0, i, &mode) == 0) modes.push_back(FromMode(mode));
    }
    return modes;
}

Resolution DisplayModes::Native() {
    VideoScope video;
    SDL_DisplayMode mode{};
    if (!video.ok() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return FromMode(mode);
}

}  // namespace engine
