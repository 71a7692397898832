#pragma once

namespace Tavo {

// A validity flag shared between a heatable object and the drag surfaces built from it: the object keeps
// it true while enabled, so the drag code can skip surfaces of objects that are gone without rebuilding
// its lists. Shared through std::shared_ptr.
class DragValidity {
public:
    bool isValid = false;
};

}  // namespace Tavo
