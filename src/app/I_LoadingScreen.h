#pragma once

namespace Tavo {

// What the scene loader shows while it changes scene: opened when a change starts, closed once the new
// scene has loaded.
class I_LoadingScreen {
public:
    virtual ~I_LoadingScreen() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace Tavo
