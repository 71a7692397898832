#pragma once
#include <cstdint>

namespace Tavo::Variables {

// Counts every change of any composed value's held value, so a reader that keeps copies of some can tell
// that none of them moved since it took them. Main thread only, as the composed values.
class ComposedChanges {
public:
    static std::uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace Tavo::Variables
