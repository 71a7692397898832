#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

// A component that sets rectangle sizes during a layout rebuild: a layout group places and sizes the
// children of its object, a content fitter sizes the object itself. Controllers run parents first, and
// on one object the ones that size their own object first.
class LayoutController {
public:
    using Axis = RectTransform::Axis;

    virtual void SetLayout(Axis axis) = 0;
    virtual bool sizesOwnObject() const { return false; }

protected:
    ~LayoutController() = default;
};

}  // namespace engine
