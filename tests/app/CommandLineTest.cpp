#include "src/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace Tavo {
namespace {

TEST(CommandLine, HelpPrintsTheUsageToStandardOutput) {
    for (std::string_view flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const CommandLine line = CommandLine::Parse({"--headless", flag});
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitCode, 0);
        EXPECT_EQ(line.output, CommandLine::kUsage);
        EXPECT_TRUE(line.error.empty());
    }
}

TEST(CommandLine, RunsHeadlessForAGivenNumberOfFrames) {
    const CommandLine line = CommandLine::Parse({"--headless", "--frames", "5"});
    EXPECT_TRUE(line.run);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 5);
    EXPECT_TRUE(line.output.empty());
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(CommandLine::Parse({}).frames, -1);
}

TEST(CommandLine, RefusesWhatItCannotHonourWithAReason) {
    struct Case {
        std::vector<std::string_view> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--frames", "5"}, "--frames works only with --headless"},
        {{"--headless", "--frames"}, "--frames needs a number of frames"},
        {{"--headless", "--frames", "-1"}, "whole number, not '-1'"},
        {{"--headless", "--frames", "5x"}, "whole number, not '5x'"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const CommandLine line = CommandLine::Parse(c.args);
        EXPECT_FALSE(line.run);
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_NE(line.error.find(c.reason), std::string::npos) << line.error;
        EXPECT_NE(line.error.find("usage: kestrel"), std::string::npos);
        EXPECT_TRUE(line.output.empty());
    }
}

}  // namespace
}  // namespace Tavo
