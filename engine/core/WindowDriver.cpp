/*
 * Opens an SDL window and drives the engine from it. Each pass drains the pending events, runs one
 * frame with the time since the previous one started, then sleeps off what is left of the frame's
 * budget. After a quit request the engine is told to quit first, then the window and SDL are
 * closed.
 */
#include "engine/core/WindowDriver.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

int WindowDriver::Run(Engine& engine, const Settings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        SDL_Quit();
        return 1;
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // A rate of zero or below gives a budget of 0, so the loop never sleeps.
    const double frameSeconds = settings.targetFrameRate > 0 ? 1.0 / settings.targetFrameRate : 0.0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!engine.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) engine.RequestQuit();
        if (engine.quitRequested()) break;

        Uint64 now = SDL_GetPerformanceCounter();
        engine.RunFrame(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)));
        // The start of this frame, not its end, so the next step also covers the work and the
        // sleep.
        last = now;

        double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    engine.Quit();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace engine
