/*
 * Checks two sources of a TVersionRecord: the built-in one has to match the product name and
 * TW_TEST_VERSION, and the fake one has to hand back whatever record it was last given, or fail
 * when given none.
 */
#include <gtest/gtest.h>

#include "host/system/BuiltinVersionInfo.h"
#include "host/system/FakeVersionInfo.h"

namespace {

TEST(VersionInfoTest, BuiltinRecordCarriesTheProjectVersion)
{
    TBuiltinVersionInfo info;
    TVersionRecord record;
    ASSERT_TRUE(info.GetVersion(record));
    EXPECT_EQ(record.productName, "Tarnwick Trail");
    std::string version = std::to_string(record.version[0]) + "." + std::to_string(record.version[1]) + "." +
                          std::to_string(record.version[2]);
    EXPECT_EQ(version, TW_TEST_VERSION);
}

TEST(VersionInfoTest, FakeRecordCanBeMissing)
{
    TFakeVersionInfo info;
    TVersionRecord record;
    ASSERT_TRUE(info.GetVersion(record));
    // The leading blanks must come back too, which shows that the fake does not trim the name.
    record.productName = "  Other";
    info.SetRecord(record);
    TVersionRecord read;
    ASSERT_TRUE(info.GetVersion(read));
    EXPECT_EQ(read.productName, "  Other");
    info.SetRecord(std::nullopt);
    EXPECT_FALSE(info.GetVersion(read));
}

}  // namespace
