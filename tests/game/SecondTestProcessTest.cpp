// The test program started again for one test: the child runs that test alone, whatever sharding the
// parent's run was given, without the variables it must not see, and tells its result and its output.
#include "tests/game/SecondTestProcess.h"
#include "tests/engine/device/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Tavo::testing {
namespace {

constexpr const char* kRecordVariable = "KESTREL_SECOND_PROCESS_TEST";

using engine::testing::ScopedVariable;

TEST(SecondTestProcess, RunsTheNamedTestAloneWithoutTheParentsShardsOrDroppedVariables) {
    // Shard 6 of 7 would skip the one test the child is asked to run.
    const ScopedVariable shards("GTEST_TOTAL_SHARDS", "7");
    const ScopedVariable shard("GTEST_SHARD_INDEX", "6");
    const ScopedVariable shots("KESTREL_SHOTS_DIR", "/nowhere");
    const ScopedVariable kept("KESTREL_SECOND_PROCESS_KEPT", "kept");
    ASSERT_EQ(SecondTestProcess::RecordPath(kRecordVariable), nullptr) << "the parent is no child";

    SecondTestProcess child("SecondTestProcess.DISABLED_RecordsWhatItSees", kRecordVariable, true,
                            {"KESTREL_SHOTS_DIR"});
    ASSERT_EQ(child.Wait(), 0) << child.Output();
    std::ifstream in(child.record());
    std::string seen;
    std::getline(in, seen);
    EXPECT_EQ(seen, "shards: none, shots: none, kept: kept");
    EXPECT_NE(child.Output().find("[  PASSED  ] 1 test."), std::string::npos) << child.Output();
}

TEST(SecondTestProcess, TellsAFailedChildAndWhatItSaid) {
    SecondTestProcess child("SecondTestProcess.DISABLED_FailsWhenAChild", kRecordVariable, true);
    EXPECT_EQ(child.Wait(), 1);
    EXPECT_NE(child.Output().find("the child failed as asked"), std::string::npos) << child.Output();
    // Waiting again tells the same.
    EXPECT_EQ(child.Wait(), 1);
    SecondTestProcess none("SecondTestProcess.NoSuchTest", kRecordVariable);
    EXPECT_EQ(none.Wait(), 0) << "a filter that names nothing runs nothing";
    EXPECT_FALSE(std::filesystem::exists(none.record()));
}

// Run by the tests above in the child; each does its work only there.
TEST(SecondTestProcess, DISABLED_RecordsWhatItSees) {
    const char* path = SecondTestProcess::RecordPath(kRecordVariable);
    if (!path) GTEST_SKIP() << "run as the child only";
    const auto or_none = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "none");
    };
    std::ofstream(path) << "shards: " << or_none("GTEST_TOTAL_SHARDS")
                        << ", shots: " << or_none("KESTREL_SHOTS_DIR")
                        << ", kept: " << or_none("KESTREL_SECOND_PROCESS_KEPT") << '\n';
}
TEST(SecondTestProcess, DISABLED_FailsWhenAChild) {
    if (!SecondTestProcess::RecordPath(kRecordVariable)) GTEST_SKIP() << "run as the child only";
    ADD_FAILURE() << "the child failed as asked";
}

}  // namespace
}  // namespace Tavo::testing
