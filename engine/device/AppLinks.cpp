/*
 * Holds the launch link and the handlers for later links in function-local statics, which exist
 * from their first use on; setting the launch link calls no handler.
 */
#include "engine/device/AppLinks.h"

namespace engine {

namespace {
std::string& LaunchUrlSlot() {
    static std::string url;
    return url;
}
}  // namespace

const std::string& AppLinks::LaunchUrl() {
    return LaunchUrlSlot();
}

void AppLinks::SetLaunchUrl(std::string url) {
    LaunchUrlSlot() = std::move(url);
}

HandlerList<const std::string&>& AppLinks::LinkActivated() {
    static HandlerList<const std::string&> handlers;
    return handlers;
}

void AppLinks::Activate(const std::string& url) {
    LinkActivated().Invoke(url);
}

}  // namespace engine
