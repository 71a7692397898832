/*
 * Checks that StringLog gathers lines logged through its MsgLogger interface, each ended by a
 * newline, even an empty one.
 */
#include "src/foundation/logging/StringLog.h"

#include <gtest/gtest.h>

namespace Tavo {
namespace {

TEST(StringLog, CollectsEveryLineWithABreak) {
    StringLog log;
    EXPECT_EQ(log.Text(), "");
    MsgLogger& sink = log;
    sink.Log("ERROR: first");
    sink.Log("second");
    sink.Log("");
    EXPECT_EQ(log.Text(), "ERROR: first\nsecond\n\n");
}

}  // namespace
}  // namespace Tavo
