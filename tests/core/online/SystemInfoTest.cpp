// The system information records at the end of a session: "DxInfo" from the
// graphics device, "DxDiagNames" and "DxDiag" from the system report, and
// the report written by the host when there is none yet.

#include "core/online/MetricsRecorder.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/XmlNode.h"
#include "host/system/LinuxDiagnosticReport.h"
#include "tests/core/online/support/MetricsFixture.h"

#include <sys/utsname.h>

namespace {

using TTexts = std::vector<std::string>;

// The tests' indices follow from these lists. The reader gives Processor twice, so the system
// section fills values 0 to 7, the sixteen display entries 8 to 23 and the six sound entries 24 to
// 29.
const TTexts kSystem = {"MachineName", "OperatingSystem", "Language",      "PageFile",
                        "Processor",   "Memory",          "DirectXVersion"};
const TTexts kDisplay = {"CardName",         "Manufacturer",  "ChipType",    "DACType",
                         "DeviceKey",        "DisplayMemory", "CurrentMode", "MonitorMaxRes",
                         "DriverVersion",    "DriverDate",    "DriverSize",  "DDIVersion",
                         "DeviceIdentifier", "VendorID",      "DeviceID",    "RevisionID"};
const TTexts kSound = {"Description", "HardwareID", "DriverDate", "DriverSize", "DriverProvider", "PrimaryBuffers"};

// Each entry's text is its name in lower case, prefixed by the section.
std::string Entries(const char* section, const TTexts& names, const std::string& leftOut)
{
    // No name is empty, so an empty leftOut keeps them all. DriverDate and DriverSize stand in
    // both the display and the sound list, so leaving out one of them drops it from both sections.
    std::string text;
    for (const std::string& name : names) {
        if (name != leftOut)
            text += "<" + name + ">" + section + name + "</" + name + ">";
    }
    return text;
}

// A report with every entry, or without the system or display section, or
// without one entry.
std::string ReportText(bool system = true, bool display = true, const std::string& leftOut = "")
{
    std::string text = "<?xml version=\"1.0\"?><DxDiag>";
    if (system)
        text += "<SystemInformation>" + Entries("s.", kSystem, leftOut) + "</SystemInformation>";
    if (display)
        text += "<DisplayDevices><DisplayDevice>" + Entries("d.", kDisplay, leftOut) +
                "</DisplayDevice><DisplayDevice><CardName>second</CardName></DisplayDevice></DisplayDevices>";
    // The sound section is there in any case, so a report without the system section still holds
    // entries that the reader has to pass over.
    return text + "<DirectSound><SoundDevices><SoundDevice>" + Entries("a.", kSound, leftOut) +
           "</SoundDevice></SoundDevices></DirectSound></DxDiag>";
}

void Read(const std::string& text, TTexts& names, TTexts& values)
{
    // The result of Parse is not looked at, so text that is no report, even an empty one, reaches
    // the reader too.
    TXmlNode document;
    document.Parse(text.c_str());
    TMetricsRecorder::ReadSystemReport(document, names, values);
}

TEST(SystemReport, EntriesAreReadInOrderWithNoneForTheMissing)
{
    TTexts names, values;
    Read(ReportText(), names, values);
    ASSERT_EQ(values.size(), 30u);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(values[0], "s.MachineName");
    EXPECT_EQ(values[4], "s.Processor");
    EXPECT_EQ(values[7], "s.Processor");
    EXPECT_EQ(names[7], "Processor");
    EXPECT_EQ(values[8], "d.CardName");  // the first display device only
    EXPECT_EQ(values[24], "a.Description");
    EXPECT_EQ(names[29], "PrimaryBuffers");

    names.clear(), values.clear();
    Read(ReportText(true, true, "Language"), names, values);
    // A missing entry keeps its place among the values as "none" but gets no name, so from there
    // on the names run one place ahead: PageFile is names[2] but belongs to values[3].
    EXPECT_EQ(values.size(), 30u);
    EXPECT_EQ(values[2], "none");
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(names[2], "PageFile");

    names.clear(), values.clear();
    Read(ReportText(true, false), names, values);
    // A missing section, unlike a missing entry, takes up no places: 8 system values and 6 sound
    // values make 14, and the sound follows at index 8.
    ASSERT_EQ(values.size(), 14u);
    EXPECT_EQ(values[8], "a.Description");

    // Without the system section nothing is read, although the first of these texts still has its
    // display and sound entries.
    for (const std::string& text : {ReportText(false), std::string("<other/>"), std::string()}) {
        names.clear(), values.clear();
        Read(text, names, values);
        EXPECT_TRUE(names.empty() && values.empty()) << text;
    }
}

class SystemInfo : public MetricsFixture {};

TEST_F(SystemInfo, TheReportsEntriesAreWrittenAsTwoRecords)
{
    // The report has to be in the user folder before the session starts, since the start is when
    // the host is asked for a missing one.
    WriteBytes(UserFolder() + "/dxdiag.xml", ReportText(true, true, "Language"));
    StartSession();
    EndSession();
    const TTexts lines = Records();
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start of the line, so this
    // compares beginnings.
    EXPECT_EQ(lines[1].rfind("DxDiagNames,\"MachineName\",\"OperatingSystem\",\"PageFile\",\"Processor\",", 0), 0u);
    EXPECT_EQ(lines[2].rfind("DxDiag,\"s.MachineName\",\"s.OperatingSystem\",\"none\",\"s.PageFile\",", 0), 0u);
    EXPECT_EQ(host.Diagnostics().Asked(), 0);
}

TEST_F(SystemInfo, TheGraphicsDeviceGivesTenCapsOrAMessageOrNothing)
{
    // Twelve numbers make ten texts, as the first two pairs share one each. The texture and
    // primitive counts come out in decimal (0xFFFFF as 1048575), the masks and versions in
    // hexadecimal.
    graphics->caps = {4096,      4096, 0xFFFF0300, 0xFFFE0300, 8,        0xFFFFF,
                      0x3000300, 0x3F, 0x2CF2,     0x7732191,  0x1BBEF0, 0x180008};
    StartSession();
    EndSession();
    EXPECT_EQ(Records()[0], "DxInfo,\"Max Texture Size 4096x4096\",\"Pixel/Vertex ffff0300/fffe0300\","
                            "\"MaxSimultaneousTextures 8\",\"MaxPrimitiveCount 1048575\","
                            "\"StretchRectFilterCaps 3000300\",\"TextureAddressCaps  3f\","
                            "\"PrimitiveMiscCaps  2cf2\",\"RasterCaps  7732191\",\"DevCaps  1bbef0\","
                            "\"FVFCaps  180008\"");

    graphics->result = IGraphicsDeviceCaps::Unavailable;
    StartSession();
    EndSession();
    // The sessions add to one file: three records from the first, two from this one, which has no
    // DxInfo.
    EXPECT_EQ(Records().size(), 3u + 2u);

    // The handler gets a bare pointer to this object, so it is taken away between sessions, when
    // no handler is left to use it. The third session's records begin at index 5.
    graphics.reset();
    StartSession();
    EndSession();
    EXPECT_EQ(Records()[5], "DxInfo,\"DirectX 9 lib not found or couldn't load\"");
}

TEST_F(SystemInfo, TheHostWritesTheReportWhenThereIsNoneAndItReadsBack)
{
    StartSession();
    EXPECT_EQ(host.Diagnostics().Asked(), 1) << "an empty report is written nowhere";
    EXPECT_FALSE(FileExists("user:dxdiag.xml"));

    host.Diagnostics().SetDocument(TLinuxDiagnosticReport().Document());
    // The first of these starts asks the host and stores the report, the second finds it in the
    // folder, so the count stops at 2.
    StartSession();
    StartSession();
    EXPECT_EQ(host.Diagnostics().Asked(), 2) << "once there is one, it is read back";
    TXmlNode document;
    document.Load("user:dxdiag.xml");
    TTexts names, values;
    TMetricsRecorder::ReadSystemReport(document, names, values);
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    // The system section alone gives eight values, enough for the indices below.
    ASSERT_GE(values.size(), 8u);
    EXPECT_EQ(names[0], "MachineName");
    EXPECT_EQ(values[0], system.nodename);
    EXPECT_EQ(values[2], "none");  // no language on this system
    EXPECT_NE(values[5], "none");  // the memory
    EXPECT_EQ(values[6], "none");  // no DirectX
}

}  // namespace
