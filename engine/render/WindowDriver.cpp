/*
 * Drives the engine from the window's events and paces it to the wanted frame rate. Each round
 * polls events, runs a frame with the time since the previous one, presents it and sleeps off what
 * is left.
 */
#include "engine/render/WindowDriver.h"

#include "engine/core/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/Window.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr int kDefaultFrameRate = 60;  // the platform default when the game sets none

}  // namespace

int WindowDriver::Run(Engine& engine, Window& window) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested()) {
        if (!window.PollEvents()) engine.RequestQuit();
        // A quit that came with the events ends the loop before another frame runs.
        if (engine.quitRequested()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        engine.RunFrame(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)));
        // The start of this frame is kept, not its end, so the next delta includes presenting and
        // sleeping.
        last = now;
        window.Present();

        // Read again every frame, so a new target takes effect at once.
        const int fps = Display::targetFrameRate() > 0 ? Display::targetFrameRate() : kDefaultFrameRate;
        const double frameSeconds = 1.0 / fps;
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        // At 60 frames a second a frame has about 16.7 ms; after 10 ms of work this sleeps 6 ms,
        // the fraction being dropped. A late frame does not sleep.
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    engine.Quit();
    return 0;
}

}  // namespace engine
