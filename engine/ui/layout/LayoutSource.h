#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

// A component that tells the layout how large its object wants to be along each axis: a minimum, a
// preferred and a flexible size (a share of the space left over). A negative value means "no opinion";
// of several sources on one object the highest priority wins, then the largest value.
class LayoutSource {
public:
    using Axis = RectTransform::Axis;

    // Runs before the sizes along `axis` are read, children first, in every layout rebuild.
    virtual void CalculateLayoutInput(Axis) {}
    virtual float minSize(Axis axis) const = 0;
    virtual float preferredSize(Axis axis) const = 0;
    virtual float flexibleSize(Axis axis) const = 0;
    virtual int layoutPriority() const { return 0; }

protected:
    ~LayoutSource() = default;
};

}  // namespace engine
