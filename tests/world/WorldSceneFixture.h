#pragma once
#include "tests/world/TestWorld.h"

#include "engine/render/Display.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// A TestWorld over a headless engine on an 800 x 600 display.
class WorldScene : public ::testing::Test, public TestWorld {
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    WorldScene() { engine::Display::SetSize(kScreenWidth, kScreenHeight); }
    ~WorldScene() override { engine::Display::Reset(); }

    engine::HeadlessDriver driver{0.02f};
};

}  // namespace Tavo::testing
