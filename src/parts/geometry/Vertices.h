#pragma once
#include "engine/math/Vector2.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Tavo {

// A growable, cyclic list of outline points used while splitting outlines: the point before the first is
// the last one and the point after the last is the first.
class Vertices {
public:
    Vertices() = default;
    explicit Vertices(std::size_t capacity) { points_.reserve(capacity); }
    explicit Vertices(std::span<const engine::Vector2> points) : points_(points.begin(), points.end()) {}

    std::size_t size() const { return points_.size(); }
    bool empty() const { return points_.empty(); }
    engine::Vector2& operator[](std::size_t i) { return points_[i]; }
    const engine::Vector2& operator[](std::size_t i) const { return points_[i]; }
    void Add(engine::Vector2 point) { points_.push_back(point); }
    auto begin() const { return points_.begin(); }
    auto end() const { return points_.end(); }
    const std::vector<engine::Vector2>& points() const { return points_; }

    // Half the wrapped sum of cross products: positive counter-clockwise, 0 for fewer than 3 points.
    float GetSignedArea() const;
    bool IsCounterClockWise() const;
    // Reverses the list in place unless it is already counter-clockwise; a list of zero area is reversed
    // too, so the result is the same whichever way a degenerate outline was given.
    void ForceCounterClockWise();

    std::size_t PreviousIndex(std::size_t i) const { return i == 0 ? points_.size() - 1 : i - 1; }
    engine::Vector2 PreviousVertex(std::size_t i) const { return points_[PreviousIndex(i)]; }
    engine::Vector2 NextVertex(std::size_t i) const { return points_[i + 1 >= points_.size() ? 0 : i + 1]; }

private:
    std::vector<engine::Vector2> points_;
};

}  // namespace Tavo
