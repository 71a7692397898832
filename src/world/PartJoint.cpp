/*
 * Answers from either end of a joint: the anchor is stored as seen from `a`, so `b` gets it
 * negated; a part at neither end throws.
 */
#include "src/world/PartJoint.h"

#include <stdexcept>

namespace Tavo {

namespace {

[[noreturn]] void ThrowNotLinked() {
    throw std::invalid_argument("Provided object is not linked to joint!");
}

}  // namespace

Part* PartJoint::GetOtherPart(const Part* part) const {
    if (part == a) return b;
    if (part == b) return a;
    ThrowNotLinked();
}

engine::Vector2 PartJoint::GetAnchor(const Part* part) const {
    if (part == a) return anchor;
    if (part == b) return -anchor;
    ThrowNotLinked();
}

}  // namespace Tavo
