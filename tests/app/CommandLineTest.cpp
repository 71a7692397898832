/*
 * Checks how CommandLine::Parse turns arguments into a decision to run or stop, and how Apply
 * passes the link on. Parse reports through the fields of its result, so the tests read exit code
 * and texts without starting a process. Only the link test changes shared state, the launch link
 * in AppLinks, and it ends with that empty.
 */
#include "src/app/CommandLine.h"

#include "engine/device/AppLinks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

// Help stops the run even after another valid option. It is no failure: the exit code is 0 and the
// text is in output, with error empty.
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
    // Without --frames the count is -1, a number the option itself refuses, so it can't be
    // mistaken for a given one.
    EXPECT_EQ(CommandLine::Parse({}).frames, -1);
}

// Each case breaks one rule. The reason is only a part of the message, searched for in error, so
// the wording around it may change.
TEST(CommandLine, RefusesWhatItCannotHonourWithAReason) {
    struct Case {
        std::vector<std::string_view> args;
        const char* reason;
    };
    // Some near misses matter here: "5x" is refused although it starts with a number, an option
    // after --link is not taken as its address, and an empty address counts as none.
    const Case cases[] = {
        {{"--frames", "5"}, "--frames works only with --headless"},
        {{"--headless", "--frames"}, "--frames needs a number of frames"},
        {{"--headless", "--frames", "-1"}, "whole number, not '-1'"},
        {{"--headless", "--frames", "5x"}, "whole number, not '5x'"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--link"}, "--link needs the link's address"},
        {{"--link", ""}, "--link needs the link's address"},
        {{"--link", "--headless"}, "--link needs the link's address"},
        {{"--link", "https://a/r/1", "--link", "https://a/r/2"}, "--link can be given only once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const CommandLine line = CommandLine::Parse(c.args);
        EXPECT_FALSE(line.run);
        // Refusals exit with 2, apart from the 0 of help, and put the usage into error while
        // output stays empty.
        EXPECT_EQ(line.exitCode, 2);
        EXPECT_NE(line.error.find(c.reason), std::string::npos) << line.error;
        EXPECT_NE(line.error.find("usage: kestrel"), std::string::npos);
        EXPECT_TRUE(line.output.empty());
    }
}

// The link is taken as given (whether it names a rocket is the deep-link handler's to judge) and becomes
// the launch link only when applied; a start without one clears an earlier one.
TEST(CommandLine, LinkBecomesTheLaunchLink) {
    // Has a query, a space and a fragment, so any trimming, splitting or escaping of the link
    // would show.
    const std::string link = "https://share.example/r/abc?x=1 #y";
    const CommandLine line = CommandLine::Parse({"--headless", "--link", link, "--frames", "3"});
    ASSERT_TRUE(line.run) << line.error;
    EXPECT_EQ(line.link, link);
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 3);
    EXPECT_EQ(CommandLine::Parse({"--link", "kestrel://r/abc"}).link, "kestrel://r/abc")
        << "a window may start through a link too";

    line.Apply();
    EXPECT_EQ(engine::AppLinks::LaunchUrl(), link);
    // No arguments give an empty link, and applying it must replace the one set just before.
    CommandLine::Parse({}).Apply();
    EXPECT_EQ(engine::AppLinks::LaunchUrl(), "");
}

}  // namespace
}  // namespace Tavo
