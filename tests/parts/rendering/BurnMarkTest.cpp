#include "src/parts/rendering/BurnMark.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Save = BurnMark::BurnSave;

TEST(BurnMarkTest, SurfacesAreWrittenInHundredthsHalvesToEven) {
    struct Case {
        std::vector<Line2> surfaces;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{Line2({0.125f, -2}, {0.375f, 3})}, "12,-200,38,300,"},
        {{Line2({0, 0}, {1, 0}), Line2({1, 0}, {1, -0.5f})}, "0,0,100,0,100,0,100,-50,"},
    };
    for (const Case& c : cases) EXPECT_EQ(Save::SurfacesToText(c.surfaces), c.text);
}

TEST(BurnMarkTest, ABurnReadFromASaveIsWrittenBackUnchanged) {
    Save saved;
    saved.angle = 37.5f;
    saved.intensity = 0.8f;
    saved.x = -1.25f;
    saved.top = "12,-200,38,300,-7,5,1,1,";
    saved.bottom = "";
    const BurnMark::Burn burn = saved.ToBurn();
    ASSERT_EQ(burn.topSurfaces.size(), 2u);
    EXPECT_FLOAT_EQ(burn.topSurfaces[0].end.x, 0.38f);
    EXPECT_TRUE(burn.bottomSurfaces.empty());

    const Save again(burn);
    EXPECT_EQ(again.angle, saved.angle);
    EXPECT_EQ(again.intensity, saved.intensity);
    EXPECT_EQ(again.x, saved.x);
    EXPECT_EQ(again.top, saved.top);
    EXPECT_EQ(again.bottom, saved.bottom);
}

TEST(BurnMarkTest, IncompleteAndBadSurfaceTextsAreHandled) {
    // Numbers past the last full segment, or without their comma, make no segment.
    EXPECT_EQ(Save::SurfacesFromText("1,2,3,4,5,6,").size(), 1u);
    EXPECT_EQ(Save::SurfacesFromText("1,2,3,4").size(), 0u);
    EXPECT_THROW(Save::SurfacesFromText("1,x,3,4,"), std::invalid_argument);
}

}  // namespace
}  // namespace Tavo
