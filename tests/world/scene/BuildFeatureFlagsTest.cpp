/*
 * Pins the feature switches this build starts with and shows that a ScopedOverride changes one for
 * its block and puts it back at the end.
 */
#include "src/world/scene/BuildFeatureFlags.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace Tavo::World {
namespace {

TEST(BuildFeatureFlags, ThisBuildsSwitches) {
    EXPECT_TRUE(BuildFeatureFlags::DisableAstronauts);
    EXPECT_TRUE(BuildFeatureFlags::DisableNewBuild);
    EXPECT_FALSE(BuildFeatureFlags::HasModLoader);
    EXPECT_FALSE(BuildFeatureFlags::HasDifficulty);
    EXPECT_FALSE(BuildFeatureFlags::HasNewParticles);
    // Order counts here as well as content, since the two vectors are compared element by element.
    EXPECT_EQ(std::vector<std::string_view>(BuildFeatureFlags::DisableParts.begin(),
                                            BuildFeatureFlags::DisableParts.end()),
              (std::vector<std::string_view>{"Test", "New Build", "Crew_New"}));
}

TEST(BuildFeatureFlags, AnOverrideLastsItsScopeAndNests) {
    {
        BuildFeatureFlags::ScopedOverride modLoader(BuildFeatureFlags::HasModLoader, true);
        EXPECT_TRUE(BuildFeatureFlags::HasModLoader);
    }
    EXPECT_FALSE(BuildFeatureFlags::HasModLoader);
    {
        BuildFeatureFlags::ScopedOverride newBuild(BuildFeatureFlags::DisableNewBuild, false);
        EXPECT_FALSE(BuildFeatureFlags::DisableNewBuild);
        {
            // The inner override restores what it found, false from the outer one, and not the
            // build's own true; only the end of the outer block brings that back.
            BuildFeatureFlags::ScopedOverride again(BuildFeatureFlags::DisableNewBuild, true);
            EXPECT_TRUE(BuildFeatureFlags::DisableNewBuild);
        }
        EXPECT_FALSE(BuildFeatureFlags::DisableNewBuild);
    }
    EXPECT_TRUE(BuildFeatureFlags::DisableNewBuild);
}

}  // namespace
}  // namespace Tavo::World
