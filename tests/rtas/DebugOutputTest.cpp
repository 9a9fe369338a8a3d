// The adaptor's debug outputs: the formatted one writes at most 1023
// characters to the debugger output (standard error), the log discards.
#include <gtest/gtest.h>

#include <string>

#include "DebugOutput.h"

namespace {

TEST(DebugOutput, PrintfFormatsAndCutsAt1023Characters) {
    testing::internal::CaptureStderr();
    DebugPrintf("value %d of %s\n", 3, "four");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "value 3 of four\n");

    const std::string longText(5000, 'x');
    testing::internal::CaptureStderr();
    DebugPrintf("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(1023, 'x'));
}

TEST(DebugOutput, LogDiscards) {
    testing::internal::CaptureStderr();
    DebugLog("failed to open the VST editor\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
