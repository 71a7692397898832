#pragma once
#include <cstdint>

namespace Tavo {

// Which way a flow moves its resource.
enum class FlowType : std::int32_t {
    Negative = 0,  // takes out of its sources (consumption)
    Positive = 1,  // puts into them (production)
};

}  // namespace Tavo
