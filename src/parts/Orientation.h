#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// How a part sits on the grid: a mirror sign per axis and a counter-clockwise turn in degrees about the
// part's origin. Saved inside a part's saved form as "x", "y" and "z".
class Orientation {
public:
    float x = 1.0f;  // -1 mirrors horizontally
    float y = 1.0f;  // -1 mirrors vertically
    float z = 0.0f;  // degrees, counter-clockwise

    Orientation() = default;
    Orientation(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    Orientation Copy() const { return *this; }

    // Applies the flip or turn `b` to `a`: a's signs flip where b's are negative, the turns add.
    static Orientation Add(const Orientation& a, const Orientation& b);
    // Scales `v` by the signs, then turns it by z degrees.
    static engine::Vector2 Multiply(engine::Vector2 v, const Orientation& o);
    // Neither upright nor upside down (a remainder of z by 180 beyond 0.001 degrees).
    bool IsRotated() const;

    friend bool operator==(const Orientation& a, const Orientation& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

inline Orientation operator+(const Orientation& a, const Orientation& b) {
    return Orientation::Add(a, b);
}
inline engine::Vector2 operator*(engine::Vector2 v, const Orientation& o) {
    return Orientation::Multiply(v, o);
}

}  // namespace Tavo
