#pragma once
#include <cstdint>

namespace Tavo::Variables {

// Counts every change of a part variable's value and of a reference's own value (set, read from a template
// or copied), so a reader that keeps copies of some can tell that none of them moved since it took them.
// Main thread only, as the variables.
class ValueChanges {
public:
    static std::uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace Tavo::Variables
