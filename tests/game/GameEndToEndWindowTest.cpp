// The whole Sandbox mission of the headless end-to-end test once more in a real window, a phone-shaped one
// and a landscape desktop one: every step's picture is taken from the frame the game drew, saved for a
// person to look at when KESTREL_SHOTS_DIR names a folder, and must show the scene, not a blank screen.
#include "tests/engine/render/SaveShot.h"
#include "tests/game/EndToEndFlight.h"

#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace Tavo {
namespace {

struct WindowSize {
    const char* name;
    int width, height;
};
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

// Distinct colours of the shot, counted up to `enough` (a blank or one-colour frame has one).
int ColoursIn(const engine::Texture& shot, std::size_t enough) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < shot.height() && seen.size() < enough; y += 3)
        for (int x = 0; x < shot.width() && seen.size() < enough; x += 3) {
            const engine::Color32 p = shot.GetPixel(x, y);
            seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    return static_cast<int>(seen.size());
}

class GameEndToEndWindow : public testing::EndToEndFlight, public ::testing::WithParamInterface<WindowSize> {
protected:
    // No second run beside this one: the window mission compares no final state, and a second window would
    // only share the screen. Its random numbers start as the headless mission's do.
    void SetUp() override {
        SeedSharedRandom();
        engine::Window::Settings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.minHeight = 200;
        settings.vsync = false;  // frames as fast as they are drawn
        engine::Display::Reset();
        window = engine::Window::Open(settings);
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        ASSERT_EQ(window->drawableWidth(), GetParam().width) << "the screen is too small for the window";
        ASSERT_EQ(window->drawableHeight(), GetParam().height) << "the screen is too small for the window";
        graphics = std::make_unique<engine::Graphics>(driver.engine(), window->CreateRenderDevice());
        // Starting the game resets what it knows of the screen; the window's size is put back before
        // the first frame, as the window reports it when the game starts in it.
        beforeFirstFrame = [this] {
            engine::Display::SetSize(window->drawableWidth(), window->drawableHeight());
        };
        // The mission runs undrawn, as the headless one does, and a picture draws the frame that stands
        // at its step: drawing every frame would take several times as long.
        graphics->SetDrawsEveryFrame(false);
        if (const char* folder = std::getenv("KESTREL_SHOTS_DIR"); folder && *folder) {
            shotsFolder = std::string(GetParam().name);
            std::filesystem::create_directories(std::filesystem::path(folder) / shotsFolder);
        }
        started = std::chrono::steady_clock::now();
    }
    void TearDown() override {
        RecordProperty(
            "Seconds",
            std::to_string(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
        EndToEndFlight::TearDown();
        graphics.reset();
        window.reset();
        engine::Display::Reset();
    }

    // The frame last drawn, as the window shows it.
    void Shot(const char* step) override {
        char number[8];
        std::snprintf(number, sizeof number, "%02d-", ++shots);
        std::string name = number;
        for (const char* c = step; *c; ++c) name += *c == ' ' ? '-' : *c;
        taken.insert(step);
        const std::string path = shotsFolder.empty() ? name : shotsFolder + "/" + name;
        window->PollEvents();
        graphics->RenderFrame();
        const std::shared_ptr<engine::Texture> shot = engine::testing::SaveShot(*graphics, path.c_str());
        window->Present();
        ASSERT_TRUE(shot) << step;
        EXPECT_EQ(shot->width(), GetParam().width) << step;
        EXPECT_EQ(shot->height(), GetParam().height) << step;
        EXPECT_GE(ColoursIn(*shot, 16), 16) << step << ": a blank frame";
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    std::string shotsFolder;
    int shots = 0;
    std::set<std::string> taken;
    std::chrono::steady_clock::time_point started;
};

TEST_P(GameEndToEndWindow, TheSandboxMissionDrawnStepByStep) {
    ASSERT_NO_FATAL_FAILURE(FlyTheSandboxMission());
    for (const char* step :
         {"home", "worlds", "world creation", "build scene with the rocket", "the pad",
          "ascent with the flame", "staging", "orbit", "the map with the orbit and the transfer",
          "re-entry glow", "parachute", "landed", "end-mission menu"})
        EXPECT_TRUE(taken.count(step)) << "no picture of " << step;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameEndToEndWindow,
                         ::testing::Values(WindowSize{"540x960", 540, 960},
                                           WindowSize{"1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
