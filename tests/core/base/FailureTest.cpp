/*
 * Checks the exact log lines written for failures and messages, with a fake clock and UTC making
 * the time stamp predictable.
 */
#include "core/base/Failure.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/base/Log.h"
#include "host/system/FakeClock.h"
#include "host/system/TempFolder.h"
#include "tests/support/FileContents.h"

namespace {

TEST(FailureTest, FailAndMessageWriteLogLines)
{
    setenv("TZ", "UTC", 1);
    tzset();
    TTempFolder temp;
    TFakeClock clock;
    SetLogClock(&clock);
    SetLogFolder(temp.Path().c_str());

    TFailure::GetInstance().Fail("bad value", 17, "scripts/start.lua");
    // A percent sign in the text must come out unchanged, not be read as a format.
    TFailure::GetInstance().Message("100% plain");
    // Null texts are written as empty, leaving only the line number and punctuation.
    TFailure::GetInstance().Fail(nullptr, 0, nullptr);

    const std::string log = FileContents(temp.Path() + "/logfile.txt");
    EXPECT_EQ(log, "Thu Jan  1 00:00:00 1970: scripts/start.lua(17): bad value\n"
                   "Thu Jan  1 00:00:00 1970: 100% plain\n"
                   "Thu Jan  1 00:00:00 1970: (0): \n");
    SetLogFolder(nullptr);
    SetLogClock(nullptr);
}

}  // namespace
