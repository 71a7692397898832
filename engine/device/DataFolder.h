#pragma once
#include <string>

namespace engine {

// Where the game keeps its persistent files on this device: $KESTREL_DATA_DIR when set, else
// $XDG_DATA_HOME/KestrelOrbiter, else ~/.local/share/KestrelOrbiter. Nothing is created here.
class DataFolder {
public:
    // Absolute, with "/" separators and no trailing "/". Read from the environment on every call, so tests
    // can point it at a temporary folder.
    static std::string Path();
};

}  // namespace engine
