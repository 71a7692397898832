#include "engine/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowPlacement, FitsTheUsableAreaKeepingTheShapeAndCentred) {
    struct Case {
        const char* name;
        int usableX, usableY, usableWidth, usableHeight;
        WindowPlacement expected;
    };
    const Case cases[] = {
        // A 720-tall desktop: three quarters of the size, the full height, in the middle.
        {"short screen", 0, 0, 1280, 720, {437, 0, 405, 720, 270, 480}},
        // A panel at the top moves and shrinks the area.
        {"panel above", 0, 32, 1280, 688, {446, 32, 387, 688, 270, 480}},
        // Room enough: the size asked for, never larger.
        {"tall screen", 0, 0, 1920, 1200, {690, 120, 540, 960, 270, 480}},
        // A narrow area limits the width instead.
        {"narrow screen", 100, 0, 270, 1200, {100, 360, 270, 480, 270, 480}},
        // Smaller than the readable least: the minimum never exceeds what fits.
        {"tiny screen", 0, 0, 200, 200, {44, 0, 112, 200, 112, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement got =
            WindowPlacement::Fit(c.usableX, c.usableY, c.usableWidth, c.usableHeight, 540, 960, 270, 480);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.minWidth, c.expected.minWidth);
        EXPECT_EQ(got.minHeight, c.expected.minHeight);
        EXPECT_GE(got.x, c.usableX);
        EXPECT_GE(got.y, c.usableY);
        EXPECT_LE(got.x + got.width, c.usableX + c.usableWidth);
        EXPECT_LE(got.y + got.height, c.usableY + c.usableHeight);
    }
}

TEST(WindowPlacement, WithoutAKnownAreaOpensAtTheSizeAskedFor) {
    const WindowPlacement got = WindowPlacement::Fit(0, 0, 0, 0, 540, 960, 270, 480);
    EXPECT_EQ(got.width, 540);
    EXPECT_EQ(got.height, 960);
}

}  // namespace
}  // namespace engine
