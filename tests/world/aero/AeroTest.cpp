#include "src/world/aero/Aero.h"

#include <gtest/gtest.h>

namespace Tavo::World::Drag {
namespace {

TEST(Aero, HeatToleranceOfEachLevel) {
    struct Case {
        HeatTolerance level;
        float tolerance;
    };
    for (const Case& c :
         {Case{HeatTolerance::Low, 400}, Case{HeatTolerance::Mid, 1000}, Case{HeatTolerance::High, 6000},
          Case{static_cast<HeatTolerance>(3), 0}, Case{static_cast<HeatTolerance>(-1), 0}}) {
        EXPECT_EQ(Aero::GetHeatTolerance(c.level), c.tolerance) << static_cast<int>(c.level);
    }
}

}  // namespace
}  // namespace Tavo::World::Drag
