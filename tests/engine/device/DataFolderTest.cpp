#include "engine/device/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears one environment variable for the length of a test.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(DataFolder, FollowsOverrideThenXdgThenHome) {
    const std::string cwd = std::filesystem::current_path().generic_string();
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        std::string expected;
    };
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
        ScopedVariable own("KESTREL_DATA_DIR", c.override);
        ScopedVariable xdg("XDG_DATA_HOME", c.xdg);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DataFolder::Path(), c.expected)
            << "override=" << (c.override ? c.override : "(unset)") << " xdg=" << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace engine
