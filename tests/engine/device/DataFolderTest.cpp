/*
 * Checks which environment variable decides the data folder and how its value is normalised. Each
 * table row sets three variables, with null for unset, and compares the resulting path.
 */
#include "engine/device/DataFolder.h"
#include "tests/engine/device/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

using testing::ScopedVariable;

TEST(DataFolder, FollowsOverrideThenXdgThenHome) {
    // Needed for the row with a relative override, which is expected to resolve against the
    // working directory.
    const std::string cwd = std::filesystem::current_path().generic_string();
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The override is the folder itself and gets no suffix. The other two are base folders: the
    // application's folder name is added to the XDG value, and ".local/share" plus that name to
    // the home folder.
    const Case cases[] = {
        {"/tmp/own", "/xdg", "/home/p", "/tmp/own"},
        {"/tmp/own/", nullptr, "/home/p", "/tmp/own"},  // no trailing "/"
        {"/tmp/a/../own", nullptr, "/home/p", "/tmp/own"},
        {"relative/own", nullptr, "/home/p", cwd + "/relative/own"},
        {"", "/xdg", "/home/p", "/xdg/KestrelOrbiter"},  // empty counts as unset
        {nullptr, "/xdg", "/home/p", "/xdg/KestrelOrbiter"},
        {nullptr, "not/absolute", "/home/p", "/home/p/.local/share/KestrelOrbiter"},  // XDG says: ignore it
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/KestrelOrbiter"},
    };
    for (const Case& c : cases) {
        // Scoped to one pass of the loop, so a setting lasts only for its own row.
        ScopedVariable own("KESTREL_DATA_DIR", c.override);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DataFolder::Path(), c.expected)
            << "override=" << (c.override ? c.override : "(unset)") << " xdg=" << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
