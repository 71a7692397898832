#pragma once

namespace Tavo {

// Anything that can act as a key: a bound key, or a button acting as one.
class InputKey {
public:
    virtual ~InputKey() = default;
    virtual bool IsKeyDown() const = 0;  // went down this frame
    virtual bool IsKey() const = 0;      // is held
    virtual bool IsKeyUp() const = 0;    // went up this frame
};

}  // namespace Tavo
