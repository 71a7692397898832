// An exhaust flame drawn in a real window with its own material and painted strip, at full throttle at sea
// level and in vacuum: it glows over the black sky and fades from the nozzle to the tip.
#include "src/app/GeneratedAssets.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/FlameModule.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/modules/TestFlames.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

constexpr float kNozzleY = 4.0f;  // the flame hangs down from here

// The screen is 540 x 960 pixels and the camera shows 10 units of height: one unit is 96 pixels and the
// world origin sits at pixel (270, 480).
class FlameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        if (HasFatalFailure()) return;
        ASSERT_EQ(engine::Display::height(), 960);
        PartFields::Register();
        engine::RenderFields::Register();
        GeneratedAssets::AddResourceRoot();
        engine::testing::DriverWindow::BlackOrthographicCamera(0, 0, 5);

        flame = testing::MakeEngineFlame(16, {0, kNozzleY, 0});
    }
    void TearDown() override {
        screen.Close();
        engine::SortingLayers::Reset();
    }

    std::shared_ptr<engine::Texture> Shot(const char* name) { return screen.Frames(driver, 2, name); }
    // The brightest channel, averaged over a small patch around the world point: the strip's streaks
    // differ from column to column.
    static float Brightness(const engine::Texture& shot, float worldX, float worldY) {
        float sum = 0;
        int count = 0;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const engine::Color32 c = shot.GetPixel(static_cast<int>(270 + worldX * 96) + dx,
                                                        static_cast<int>(480 + worldY * 96) + dy);
                sum += static_cast<float>(std::max({c.r, c.g, c.b}));
                ++count;
            }
        return sum / static_cast<float>(count);
    }
    // How far down from the nozzle the flame shows on its centre line, in world units.
    static float LitLength(const engine::Texture& shot) {
        float length = 0;
        for (float d = 0.05f; d < kNozzleY + 4.9f; d += 0.05f)
            if (Brightness(shot, 0.15f, kNozzleY - d) > 2) length = d;
        return length;
    }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
    FlameModule* flame = nullptr;
};

TEST_F(FlameWindow, FullThrottleGlowsAndFadesFromTheNozzleToTheTipAtSeaLevelAndInVacuum) {
    struct Case {
        float vacuum;
        float length;  // of the shape, at full throttle
    };
    std::vector<float> litLengths;
    for (const Case c : {Case{0, 6}, Case{1, 8}}) {
        flame->vacuum = c.vacuum;
        const auto shot = Shot(c.vacuum > 0 ? "flame-vacuum" : "flame-sea-level");
        ASSERT_TRUE(shot);
        // From just below the nozzle to near the tip, each sample dimmer than the one before.
        float previous = 256;
        for (const float along : {0.05f, 0.25f, 0.45f, 0.65f}) {
            const float brightness = Brightness(*shot, 0.15f, kNozzleY - along * c.length);
            EXPECT_LT(brightness, previous) << "vacuum " << c.vacuum << ", " << along << " of the way";
            previous = brightness;
        }
        EXPECT_GT(Brightness(*shot, 0.15f, kNozzleY - 0.05f * c.length), 120) << "bright at the nozzle";
        EXPECT_LT(Brightness(*shot, 0.15f, kNozzleY - 0.9f * c.length), 3) << "all but gone at the tip";
        EXPECT_EQ(Brightness(*shot, 0.15f, kNozzleY + 0.3f), 0) << "nothing above the nozzle";
        EXPECT_EQ(Brightness(*shot, 2.5f, kNozzleY - 1), 0) << "nothing beside it";
        litLengths.push_back(LitLength(*shot));
    }
    EXPECT_GT(litLengths[1], litLengths[0]) << "the vacuum flame is the longer";
}

}  // namespace
}  // namespace Tavo
