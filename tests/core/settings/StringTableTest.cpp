/*
 * Builds string tables from rows of labels and texts, looks labels up with arguments filled in,
 * and compares the result with the exact text expected. Lookups that fail are expected to give
 * "#####". Tests that work in memory make their tables through one helper and share a fixture that
 * clears the configuration around each test, because a setting can change what a lookup returns.
 * The file test writes plain and packed sheets to the user folder first, then loads and merges
 * them.
 */
#include "core/settings/Config.h"
#include "core/base/Log.h"
#include "core/settings/StringTable.h"
#include "core/settings/XmlContainer.h"
#include "host/system/TempFolder.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/StringSheet.h"
#include "tests/support/FileContents.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// The read is checked with EXPECT because ASSERT works only in functions that return void, so
// after a failed read the table is still returned and the test goes on.
TStringTable TableOf(const Rows& rows)
{
    TStringTable table;
    const std::string text = StringSheet(rows);
    EXPECT_TRUE(table.ReadText(text.data(), text.size()));
    return table;
}

class StringTable : public ::testing::Test {
protected:
    void SetUp() override { ClearConfig(); }
    void TearDown() override { ClearConfig(); }
};

TEST_F(StringTable, Expansion)
{
    const TStringTable table = TableOf({
        {"TITLE", "The %1% Trail"},
        {"ARGS", "%1% and %2%"},
        {"PERCENT", "100%%"},
        {"WITH_TITLE", "[%TITLE%]"},
        {"ONE", "(%1%)"},
        {"SIX", "a %6% b"},
        {"ZERO", "a %0% b"},
        {"BIG", "a %99999999999% b"},
        {"MISSING", "a %NOPE% b"},
        {"TRAILING", "end %"},
        {"UNCLOSED", "100% sure"},
        {"ENTITIES", "&lt;b&gt;bold&lt;/b&gt; caf&#195;&#169;"},
    });
    struct Case {
        const char* label;
        std::vector<const char*> args;
        const char* expected;
    } cases[] = {
        {"ARGS", {"7", "9"}, "7 and 9"},
        {"PERCENT", {}, "100%"},
        {"WITH_TITLE", {}, "[The %1% Trail]"},  // inserted unchanged
        {"ONE", {"%TITLE%"}, "(The %1% Trail)"},
        {"ONE", {"%%"}, "(%)"},
        {"ONE", {"%NOPE%"}, "#####"},
        {"ONE", {"%TITLE"}, "#####"},
        {"ONE", {"%"}, "#####"},
        {"ONE", {}, "()"},
        {"SIX", {"1", "2", "3", "4", "5"}, "#####"},
        {"ZERO", {}, "#####"},
        {"BIG", {}, "#####"},
        {"MISSING", {}, "#####"},
        {"TRAILING", {}, "end %"},
        {"UNCLOSED", {}, "#####"},
        {"ENTITIES", {}, "<b>bold</b> caf\xC3\xA9"},
        {"NO_SUCH_LABEL", {}, "#####"},
    };
    for (const Case& c : cases) {
        // Unused arguments stay as empty strings, which is why ONE without arguments gives "()",
        // while SIX asks for a sixth argument and fails. A case may list at most five, since the
        // array is filled without a check.
        TString args[5];
        for (size_t i = 0; i < c.args.size(); ++i)
            args[i] = c.args[i];
        EXPECT_STREQ(table.GetString(c.label, args[0], args[1], args[2], args[3], args[4]).CStr(), c.expected)
            << c.label;
    }
}

TEST_F(StringTable, FaultsAreLogged)
{
    TTempFolder folder;
    SetLogFolder(folder.Path().c_str());
    const TStringTable table = TableOf({{"TRAILING", "end %"}, {"SIX", "%6%"}});
    // The results are dropped, as only the log lines matter here. TRAILING still expands to "end
    // %" but is logged all the same.
    table.GetString("TRAILING");
    table.GetString("SIX");
    table.GetString("ABSENT");
    SetLogFolder(nullptr);
    const std::string log = FileContents(folder.Path() + "/logfile.txt");
    EXPECT_NE(log.find("Non-matched percent (%) escape found in string TRAILING, 'end %'"), std::string::npos);
    EXPECT_NE(log.find(" ##### : Missing string for label 'SIX'"), std::string::npos);
    EXPECT_NE(log.find(" ##### : Missing string for label 'ABSENT'"), std::string::npos);
}

TEST_F(StringTable, StringTestReplacesVisibleBytes)
{
    // The bytes of the accented letter count one by one: "caf" and two more bytes give five x, and
    // the blank stays.
    const TStringTable table = TableOf({{"TWO", "Hello caf\xC3\xA9"}});
    // Set after the table was read, so the setting must act at lookup. The "#####" of an unknown
    // label is not turned into x.
    SetConfig("stringtest", "1");
    EXPECT_STREQ(table.GetString("TWO").CStr(), "xxxxx xxxxx");
    EXPECT_STREQ(table.GetString("NONE").CStr(), "#####");
}

TEST_F(StringTable, RowsAndCells)
{
    // B sits in a row without Cell elements and is still found, so the Data elements are what
    // counts.
    const std::string text = "<Row><Cell><Data>LABEL_ONLY</Data></Cell></Row>"
                             "<Row><Cell><Data>A</Data></Cell><Cell><Data>first</Data></Cell>"
                             "<Cell><Data>ignored third</Data></Cell></Row>"
                             "<Row><Cell>no data cell</Cell></Row>"
                             "<Row><Data>B</Data><Data>";  // the text never ends
    TStringTable table;
    ASSERT_TRUE(table.ReadText(text.data(), text.size()));
    EXPECT_STREQ(table.GetString("LABEL_ONLY").CStr(), "");
    EXPECT_STREQ(table.GetString("A").CStr(), "first");
    EXPECT_STREQ(table.GetString("B").CStr(), "");
    // A label cell whose text cell lies in the next row stands alone.
    const std::string split = "<Row><Data>C</Data></Row><Row><Data>D</Data><Data>d</Data></Row>";
    // D must read "d": had C taken the next Data as its text, the pairs would have shifted by one.
    ASSERT_TRUE(table.ReadText(split.data(), split.size()));
    EXPECT_STREQ(table.GetString("C").CStr(), "");
    EXPECT_STREQ(table.GetString("D").CStr(), "d");
}

TEST_F(StringTable, FlashLabels)
{
    // With FLASH_INTRO in the table it is the one label given, and flash01_02 is left out.
    std::vector<TString> labels;
    TableOf({{"FLASH_INTRO", "x"}, {"flash01_02", "y"}, {"OTHER", "z"}}).GetFlashLabels(labels);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_STREQ(labels[0].CStr(), "FLASH_INTRO");

    // Emptied so that the count below covers the second table only. Without FLASH_INTRO the labels
    // with a digit after "flash" are given, so flashy is not.
    labels.clear();
    TableOf({{"flash01_02", "y"}, {"flash7", "w"}, {"flashy", "v"}, {"OTHER", "z"}}).GetFlashLabels(labels);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_STREQ(labels[0].CStr(), "flash01_02");
    EXPECT_STREQ(labels[1].CStr(), "flash7");
}

using StringTableFiles = FileLayerTest;

TEST_F(StringTableFiles, FilesMergeAndReplace)
{
    const std::string first = StringSheet({{"A", "one"}, {"B", "two"}});
    WriteBytes(UserFolder() + "/strings.xml", first);
    WriteBytes(UserFolder() + "/strings.zxml", PackZxml(first));
    WriteBytes(UserFolder() + "/more.xml", StringSheet({{"B", "second"}, {"C", "three"}}));
    // Byte 20 lies eight bytes into the packed stream, behind the 12-byte header, so the header
    // stays whole and only the stream is broken.
    std::string damaged = PackZxml(StringSheet({{"A", "damaged"}}));
    damaged[20] = char(damaged[20] ^ 0x5A);
    WriteBytes(UserFolder() + "/damaged.xml", damaged);

    TStringTable plain, packed;
    ASSERT_TRUE(plain.Load("user:strings.xml"));
    ASSERT_TRUE(packed.Load("user:strings.zxml"));
    for (const char* label : {"A", "B"})
        EXPECT_STREQ(plain.GetString(label).CStr(), packed.GetString(label).CStr());

    // ReadFile merges into what the table holds: A is kept, B replaced and C added.
    ASSERT_TRUE(plain.ReadFile("user:more.xml"));
    EXPECT_STREQ(plain.GetString("A").CStr(), "one");
    EXPECT_STREQ(plain.GetString("B").CStr(), "second");
    EXPECT_STREQ(plain.GetString("C").CStr(), "three");

    // A failed ReadFile leaves the earlier strings in place, whether the file is damaged or
    // missing.
    EXPECT_FALSE(plain.ReadFile("user:damaged.xml"));
    EXPECT_STREQ(plain.GetString("A").CStr(), "one");
    EXPECT_FALSE(plain.ReadFile("user:missing.xml"));
    EXPECT_STREQ(plain.GetString("A").CStr(), "one");

    // Load differs from ReadFile in that it starts afresh: even when the file is missing, the old
    // strings are gone afterwards.
    EXPECT_FALSE(plain.Load("user:missing.xml"));
    EXPECT_STREQ(plain.GetString("A").CStr(), "#####");
}

}  // namespace
