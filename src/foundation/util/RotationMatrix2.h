#pragma once
#include "src/foundation/util/Double2.h"

namespace Tavo {

struct Double3;

// A fixed 2x2 rotation: an orbit turns many points through its argument of periapsis and pays for the
// trigonometry once, here.
class RotationMatrix2 {
public:
    // Columns are the x and y unit axes, each turned by angle (radians) with Double2::Rotate.
    static RotationMatrix2 FromAngle(double angle) {
        return RotationMatrix2(Double2(1.0, 0.0).Rotate(angle), Double2(0.0, 1.0).Rotate(angle));
    }

    constexpr Double2 Rotate(Double2 v) const { return column0 * v.x + column1 * v.y; }
    // x and y turned, z kept.
    Double3 Rotate(const Double3& v) const;

    constexpr Double2 Column0() const { return column0; }
    constexpr Double2 Column1() const { return column1; }

private:
    constexpr RotationMatrix2(Double2 first, Double2 second) : column0(first), column1(second) {}

    Double2 column0;
    Double2 column1;
};

}  // namespace Tavo
