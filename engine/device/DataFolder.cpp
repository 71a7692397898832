/*
 * Works out the data folder from the environment: Resolve picks the first usable candidate, and
 * Path brings it into one textual form that callers can compare.
 */
#include "engine/device/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kAppFolder = "KestrelOrbiter";

// Unset and empty read alike.
std::string_view Environment(const char* name) {
    // An unset variable gives null, from which a string_view must not be built.
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeFolder() {
    if (std::string_view home = Environment("HOME"); !home.empty()) return std::filesystem::path(home);
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::current_path();
}

std::filesystem::path Resolve() {
    // Unlike XDG_DATA_HOME this may be relative; Path then resolves it against the current folder.
    if (std::string_view own = Environment("KESTREL_DATA_DIR"); !own.empty())
        return std::filesystem::path(own);
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::filesystem::path xdg(Environment("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / kAppFolder;
    return HomeFolder() / ".local" / "share" / kAppFolder;
}

}  // namespace

std::string DataFolder::Path() {
    // Normalising can leave a final slash: "/data/x/../game/" becomes "/data/game/", which the
    // loop cuts to "/data/game". A lone "/" is kept.
    std::string path = std::filesystem::absolute(Resolve()).lexically_normal().generic_string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace engine
