/*
 * Builds the Linux report and checks its opening, the machine name against what uname returns, and
 * that the language and DirectX elements are absent altogether.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "host/system/LinuxDiagnosticReport.h"

namespace {

TEST(DiagnosticReportTest, LinuxReportTellsWhatLinuxKnowsAndLeavesOutTheRest)
{
    const std::string text = TLinuxDiagnosticReport().Document();
    // rfind from position 0 can match only at the very start.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DxDiag>\n", 0), 0u);
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_NE(text.find("<MachineName>" + std::string(names.nodename) + "</MachineName>"), std::string::npos);
    EXPECT_NE(text.find("MB RAM</Memory>"), std::string::npos);
    EXPECT_EQ(text.find("<Language>"), std::string::npos);
    EXPECT_EQ(text.find("<DirectXVersion>"), std::string::npos);
}

}  // namespace
