/*
 * Holds the arrays of a run and hands them out by slot. Reset must come before each run; it only
 * marks the variables as not created, so old numbers stay in their storage until MakeCurrent
 * zero-fills them on first use.
 */
#include "src/world/terrain/FormulaSampler.h"

#include <cassert>
#include <utility>

namespace Tavo {

FormulaSampler::FormulaSampler(std::span<const double> points, double circumference,
                               std::size_t variableCount) {
    Reset(points, circumference, variableCount);
}

void FormulaSampler::Reset(std::span<const double> points, double circumference, std::size_t variableCount) {
    points_ = points;
    circumference_ = circumference;
    variables_.resize(variableCount);
    created_.assign(variableCount, false);
    unnamed_.assign(points.size(), 0.0);
    current_ = &unnamed_;
}

void FormulaSampler::MakeCurrent(std::size_t slot) {
    assert(slot < variables_.size() && "FormulaSampler: variable slot out of range");
    // Later assignments keep the values: A = Add(1), then A = Add(2), leaves 3.
    if (!created_[slot]) {
        variables_[slot].assign(points_.size(), 0.0);
        created_[slot] = true;
    }
    current_ = &variables_[slot];
}

const std::vector<double>* FormulaSampler::Variable(std::size_t slot) const {
    assert(slot < variables_.size() && "FormulaSampler: variable slot out of range");
    return created_[slot] ? &variables_[slot] : nullptr;
}

std::vector<double> FormulaSampler::TakeVariable(std::size_t slot) {
    if (slot >= variables_.size() || !created_[slot]) return std::vector<double>(points_.size(), 0.0);
    // The moved-out array must not stay current, and a second take gives zeros.
    created_[slot] = false;
    if (current_ == &variables_[slot]) current_ = &unnamed_;
    return std::move(variables_[slot]);
}

}  // namespace Tavo
