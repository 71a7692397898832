#pragma once
#include <array>
#include <cstddef>

namespace Tavo {
class Part;
}

namespace Tavo::testing {

// Distinct part addresses for code that only compares and stores parts, never touches them.
template <std::size_t N>
class PartIdentities {
public:
    Part* operator[](std::size_t i) { return reinterpret_cast<Part*>(&slots[i]); }

private:
    std::array<std::max_align_t, N> slots{};
};

}  // namespace Tavo::testing
