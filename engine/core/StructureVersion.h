#pragma once

namespace engine {

// Changes whenever any object gains or loses a component or a child, or moves in the hierarchy: lets caches
// of what sits below an object (a canvas's graphics) know when to look again. Main thread only.
class StructureVersion {
public:
    static unsigned current() { return version_; }
    static void Changed() { ++version_; }

private:
    static inline unsigned version_ = 0;
};

}  // namespace engine
