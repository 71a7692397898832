#pragma once
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "tests/engine/render/DriverWindow.h"

#include "engine/render/Display.h"
#include "engine/render/SortingLayers.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

namespace Tavo::testing {

// A 540 x 960 window with the game's template types and generated pictures, for tests that draw the
// game's own objects; each test sets up its camera after `SetUp`.
class PortraitGameWindow : public ::testing::Test {
protected:
    explicit PortraitGameWindow(float step = 0.02f) : driver{step} {}

    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        if (HasFatalFailure()) return;
        ASSERT_EQ(engine::Display::height(), 960);
        GameLayers::RegisterFields();
        GeneratedAssets::AddResourceRoot();
    }
    void TearDown() override {
        screen.Close();
        engine::SortingLayers::Reset();
    }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
};

}  // namespace Tavo::testing
