#pragma once

namespace Tavo {

class SelectableObject;

// A running warp to a point.
class I_Warp {
public:
    virtual ~I_Warp() = default;
    // The object being warped; null once it is gone.
    virtual SelectableObject* WarpedObject() const = 0;
};

}  // namespace Tavo
