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

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    long frames = -1;  // headless frame count; -1 runs until quit
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            std::string_view value = argv[++i];
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), options.frames);
            if (error != std::errc() || end != value.data() + value.size() || options.frames < 0) {
                std::fprintf(stderr, "kestrel: --frames needs a whole number, not '%s'\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: kestrel [--headless [--frames N]]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    Tavo::GameLayers::Register();
    engine::Engine engine;
    engine::Input::Attach(engine);
    // Without a device the mixer keeps time itself, so sounds still end.
    engine::AudioMixer mixer(engine);

    if (options.headless) {
        engine::Graphics graphics(engine, std::make_unique<engine::HeadlessRenderDevice>());
        Tavo::GameStartup::Start(engine);
        constexpr float frameDelta = 1.0f / 60.0f;
        for (long frame = 0; !engine.quitRequested() && (options.frames < 0 || frame < options.frames);
             ++frame)
            engine.RunFrame(frameDelta);
        engine.Quit();
        return 0;
    }
    std::unique_ptr<engine::Window> window = engine::Window::Open({});
    if (!window) return 1;  // the reason is in the log
    engine::Graphics graphics(engine, window->CreateRenderDevice());
    engine::WindowInput windowInput(*window);
    engine::AudioDevice audio(mixer);
    Tavo::GameStartup::Start(engine);
    return engine::WindowDriver::Run(engine, *window);
}
