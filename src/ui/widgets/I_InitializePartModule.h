#pragma once
#include <cstdint>

namespace Tavo {

// A module that sets itself up from its part's variables once the part's saved state is in place. The
// part runs every such module of its tree, highest priority first.
class I_InitializePartModule {
public:
    virtual ~I_InitializePartModule() = default;

    virtual std::int32_t Priority() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace Tavo
