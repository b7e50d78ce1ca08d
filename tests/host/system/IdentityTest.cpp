/*
 * Checks two sources of GUIDs and adapter addresses. The Linux values differ from machine to
 * machine, so only their form and repeatability are tested, while the fake's address and failures
 * are set by the test. GUIDs from both go through the same check of the version bits.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/system/FakeIdentity.h"
#include "host/system/LinuxIdentity.h"

namespace {

// Byte 7 rather than 6 holds the version because the GUID's third field is stored low byte first:
// 0x4A >> 4 gives 4. For byte 8, 0x80 to 0xBF >> 6 gives 2, the variant.
void ExpectVersion4(const TGuidBytes& guid)
{
    EXPECT_EQ(guid[7] >> 4, 4);
    EXPECT_EQ(guid[8] >> 6, 2);
}

TEST(IdentityTest, LinuxGuidsAreRandomVersion4)
{
    TLinuxIdentity identity;
    TGuidBytes a, b;
    ASSERT_TRUE(identity.NewGuid(a));
    ASSERT_TRUE(identity.NewGuid(b));
    EXPECT_NE(a, b);
    ExpectVersion4(a);
    ExpectVersion4(b);
}

TEST(IdentityTest, LinuxAdapterAddressIsStableAndNotEmpty)
{
    TLinuxIdentity identity;
    TAdapterAddress first{}, again{};
    // A machine may have no such adapter, which is no failure; once one address was found, the
    // second call must succeed too.
    if (!identity.GetAdapterAddress(first))
        GTEST_SKIP() << "no network adapter with a hardware address";
    ASSERT_TRUE(identity.GetAdapterAddress(again));
    EXPECT_EQ(first, again);
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](uint8_t b) { return b != 0; }));
}

TEST(IdentityTest, FakeValuesAndFailures)
{
    TFakeIdentity identity;
    TAdapterAddress address;
    ASSERT_TRUE(identity.GetAdapterAddress(address));
    identity.SetAdapterAddress(TAdapterAddress{1, 2, 3, 4, 5, 6, 0, 0});
    ASSERT_TRUE(identity.GetAdapterAddress(address));
    EXPECT_EQ(address[5], 6);
    identity.SetAdapterAddress(std::nullopt);
    EXPECT_FALSE(identity.GetAdapterAddress(address));

    TGuidBytes a, b;
    ASSERT_TRUE(identity.NewGuid(a));
    ASSERT_TRUE(identity.NewGuid(b));
    EXPECT_NE(a, b);
    ExpectVersion4(a);
    identity.SetGuidFails(true);
    EXPECT_FALSE(identity.NewGuid(a));
}

}  // namespace
