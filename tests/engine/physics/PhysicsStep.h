#pragma once
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

// A headless run whose frames are exactly one physics step each.
class PhysicsStep : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

protected:
    engine::HeadlessDriver driver{kStep};
    void Steps(int n) {
        for (int i = 0; i < n; ++i) driver.Step(kStep);
    }
};
