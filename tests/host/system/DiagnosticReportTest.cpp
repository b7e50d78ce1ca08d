#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <filesystem>

#include "host/system/LinuxDiagnosticReport.h"
#include "host/system/TempFolder.h"
#include "tests/host/system/support/FileHelpers.h"

namespace {

TEST(DiagnosticReportTest, LinuxReportReplacesTheFileWholeAndLeavesNothingElse)
{
    TTempFolder folder;
    const std::string path = folder.Path() + "/dxdiag.xml";
    WriteRaw(path, "old");
    TLinuxDiagnosticReport report;
    ASSERT_TRUE(report.Write(path));
    const std::string text = ReadRaw(path);
    EXPECT_EQ(text, TLinuxDiagnosticReport::BuildReport());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DxDiag>\n", 0), 0u);
    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_NE(text.find("<MachineName>" + std::string(names.nodename) + "</MachineName>"), std::string::npos);
    EXPECT_NE(text.find("MB RAM</Memory>"), std::string::npos);
    // What Linux cannot tell is left out.
    EXPECT_EQ(text.find("<Language>"), std::string::npos);
    EXPECT_EQ(text.find("<DirectXVersion>"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    EXPECT_FALSE(report.Write(folder.Path() + "/missing/dxdiag.xml"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
