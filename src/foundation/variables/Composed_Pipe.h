#pragma once
#include "src/foundation/variables/Composed.h"
#include "src/foundation/variables/Composed_PipePoint.h"
#include "src/foundation/util/PipeShape.h"

#include <deque>
#include <memory>

namespace Tavo::Variables {

// A pipe shape from a list of composed cross-sections. Any point's change rebuilds the whole shape as a
// new object; every recalculation counts as a change.
class Composed_Pipe : public Composed<std::shared_ptr<PipeShape>> {
public:
    // A deque, so points keep their place (and their subscriptions) as more are appended.
    std::deque<Composed_PipePoint> points;

    Composed_Pipe() = default;
    Composed_Pipe(const Composed_Pipe& other) : Composed(other), points(other.points) {}

protected:
    std::shared_ptr<PipeShape> ComputeValue(bool subscribe) override;
    bool IsEqual(const std::shared_ptr<PipeShape>&, const std::shared_ptr<PipeShape>&) const override {
        return false;
    }
};

}  // namespace Tavo::Variables
