#pragma once
#include <functional>

namespace Tavo {

// The game's page in the platform's app store, from the "CommunityLinks" settings. This build has no store
// address: the page opens nothing.
class StoreLink {
public:
    // Opens the page (nothing without an address), then quits the game when `quit` is set.
    static void OpenStore(bool quit);
    // What the game calls; tests may put a recorder in its place.
    static inline std::function<void(bool quit)> OpenStorePage = [](bool quit) { OpenStore(quit); };
};

}  // namespace Tavo
