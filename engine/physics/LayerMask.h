#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// A set of layer numbers (bit n = layer n), as ray casts and overlap queries take them.
struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    explicit constexpr LayerMask(std::uint32_t value) : bits(value) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    // Out-of-range numbers give the empty mask.
    static constexpr LayerMask Of(int layer) { return InRange(layer) ? LayerMask(1u << layer) : LayerMask(); }
    // Names that no layer has add nothing.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return InRange(layer) && (bits >> layer & 1u) != 0; }
    constexpr LayerMask Without(int layer) const { return LayerMask(bits & ~Of(layer).bits); }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr bool InRange(int layer) { return layer >= 0 && layer < 32; }
};

}  // namespace engine
