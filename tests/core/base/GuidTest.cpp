/*
 * Checks how 16 identifier bytes become four words, and what a failed request leaves behind.
 */
#include "core/base/Guid.h"

#include <gtest/gtest.h>

#include "host/system/FakeIdentity.h"

namespace {

TEST(GuidTest, WordsFollowTheIdentifiersMemoryOrder)
{
    TFakeIdentity identity;
    identity.SetGuid(
        TGuidBytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    uint32_t words[4];
    ASSERT_TRUE(CreateGuid(identity, words));
    // Each word is read with its lowest byte first: 33 22 11 00 gives 0x00112233.
    EXPECT_EQ(words[0], 0x00112233u);
    EXPECT_EQ(words[1], 0x66774455u);
    EXPECT_EQ(words[2], 0xBBAA9988u);
    EXPECT_EQ(words[3], 0xFFEEDDCCu);
}

TEST(GuidTest, FailureGivesZeroWords)
{
    TFakeIdentity identity;
    identity.SetGuidFails(true);
    // The words start nonzero so that the zeros must come from the failed call.
    uint32_t words[4] = {1, 2, 3, 4};
    EXPECT_FALSE(CreateGuid(identity, words));
    for (uint32_t word : words)
        EXPECT_EQ(word, 0u);
}

}  // namespace
