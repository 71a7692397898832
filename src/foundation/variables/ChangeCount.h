#pragma once
#include <cstdint>

namespace Tavo::Variables {

// A count of the changes of one kind of value, so a reader that keeps copies of some can tell that none of
// them moved since it took them. Each `Kind` counts on its own. Main thread only, as the values.
template <class Kind>
class ChangeCount {
public:
    static std::uint64_t count() { return count_; }
    static void Note() { ++count_; }

private:
    static inline std::uint64_t count_ = 0;
};

}  // namespace Tavo::Variables
