/*
 * Starts the program: it reads the command line, builds the engine with its input and sound, then
 * runs the game either without a window at a fixed time step or in a window until the driver
 * returns. Both paths start the game only after the graphics exist.
 */
#include "src/app/CommandLine.h"
#include "src/app/GameLayers.h"
#include "src/app/GameStartup.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInput.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/Window.h"
#include "engine/render/WindowDriver.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    const Tavo::CommandLine options =
        Tavo::CommandLine::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    // Printed before the run check, so a command line that only yields a message or an error still
    // shows it before the program exits with its code.
    std::fputs(options.output.c_str(), stdout);
    std::fputs(options.error.c_str(), stderr);
    if (!options.run) return options.exitCode;
    options.Apply();

    Tavo::GameLayers::Register();
    engine::Engine engine;
    engine::Input::Attach(engine);
    // Without a device the mixer keeps time itself, so sounds still end.
    engine::AudioMixer mixer(engine);

    if (options.headless) {
        engine::Graphics graphics(engine, std::make_unique<engine::HeadlessRenderDevice>());
        Tavo::GameStartup::Start(engine);
        constexpr float frameDelta = 1.0f / 60.0f;
        // A negative frame count runs until the game asks to quit. Each frame advances 1/60 s
        // however long it really took, so 600 frames are 10 s of game time.
        for (long frame = 0; !engine.quitRequested() && (options.frames < 0 || frame < options.frames);
             ++frame)
            engine.RunFrame(frameDelta);
        engine.Quit();
        return 0;
    }
    std::unique_ptr<engine::Window> window = engine::Window::Open({});
    if (!window) return 1;  // the reason is in the log
    // Locals are destroyed in reverse order, so the order of these declarations matters: the audio
    // device goes before its mixer, the graphics before the window that made their device, and the
    // engine after them all.
    engine::Graphics graphics(engine, window->CreateRenderDevice());
    engine::WindowInput windowInput(*window);
    engine::AudioDevice audio(mixer);
    Tavo::GameStartup::Start(engine);
    return engine::WindowDriver::Run(engine, *window);
}
