#pragma once
#include <functional>

namespace Tavo {

// The game's page in the platform's app store. The desktop has no store: the page opens nothing and the
// game goes on; a platform with a store sets the hook.
class StoreLink {
public:
    // Opens the page, then quits the game when `quit` is set.
    static inline std::function<void(bool quit)> OpenStorePage = [](bool) {};
};

}  // namespace Tavo
