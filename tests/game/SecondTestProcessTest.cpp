// The test program started again for one test: the child runs that test alone, whatever sharding the
// parent's run was given, without the variables it must not see, and tells its result and its output.
#include "tests/game/SecondTestProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace Tavo::testing {
namespace {

constexpr const char* kRecordVariable = "KESTREL_SECOND_PROCESS_TEST";

// A variable of the parent's environment, set for the scope and put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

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
