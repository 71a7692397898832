#pragma once
#include "engine/core/HandlerList.h"

#include <string>

namespace engine {

// App links the system hands to the game: the one it was started through (`--link <url>` here) and
// those activated while it runs.
class AppLinks {
public:
    // Empty when the game was not started through a link.
    static const std::string& LaunchUrl();
    static void SetLaunchUrl(std::string url);

    // Fires on the main thread for a link activated while the game runs.
    static HandlerList<const std::string&>& LinkActivated();
    static void Activate(const std::string& url);
};

}  // namespace engine
