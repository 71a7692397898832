#include "src/foundation/util/Double2.h"

#include "src/foundation/util/Double3.h"
#include "src/foundation/util/NumberText.h"

#include <bit>
#include <limits>

namespace Tavo {
namespace {

// Folds the 64 bits to 32; every zero and every NaN hash alike so that Equals-equal values agree.
std::int32_t HashNumber(double value) {
    if (value == 0.0) value = 0.0;
    if (std::isnan(value)) value = std::numeric_limits<double>::quiet_NaN();
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

Double2::Double2(const Double3& v) : x(v.x), y(v.y) {}

std::int32_t Double2::GetHashCode() const {
    const auto hy = static_cast<std::uint32_t>(HashNumber(y)) << 2;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(HashNumber(x)) ^ hy);
}

std::string Double2::ToString() const {
    return "(" + NumberText::Shortest(x) + ", " + NumberText::Shortest(y) + ")";
}

}  // namespace Tavo
