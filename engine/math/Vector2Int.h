#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// A whole-number point, e.g. a cell of a grid. Hashable, so cells can key a map.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        const std::uint64_t packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                     static_cast<std::uint32_t>(v.y);
        return std::hash<std::uint64_t>{}(packed);
    }
};
