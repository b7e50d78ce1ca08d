/*
 * Checks that string comparison uses a function looked up in a module when first needed, and byte
 * order when the lookup fails. The fixture supplies fake modules and resets the lookup around each
 * test, while gCalls and the load count show whether the module was used.
 */
#include "core/base/Collation.h"

#include <gtest/gtest.h>

#include <strings.h>

#include "core/base/String.h"
#include "host/system/FakeModules.h"

namespace {

int gCalls = 0;

// A collation that ignores case, and whose result has noise above the low
// byte, which must not count.
int CaseBlindCollate(const char* a, const char* b)
{
    ++gCalls;
    int r = strcasecmp(a, b);
    // The low byte still carries the sign: -1 + 0x300 is 0x2FF, whose low byte 0xFF reads as -1
    // when signed.
    return (r < 0 ? -1 : r > 0 ? 1 : 0) + 0x300;
}

class Collation : public testing::Test {
protected:
    void SetUp() override
    {
        gCalls = 0;
        ResetCollation(&mModules);
    }
    // The lookup must let go of the fake modules before the fixture destroys them.
    void TearDown() override { ResetCollation(nullptr); }

    void Install() { mModules.Register("qzlocale.dll", {{"qzCollate", reinterpret_cast<void*>(&CaseBlindCollate)}}); }

    TFakeModules mModules;
};

TEST_F(Collation, CompareGoesThroughTheModule)
{
    Install();
    TString upper("ABC"), lower("abc");
    EXPECT_EQ(upper.Compare(lower), 0);
    EXPECT_TRUE(upper == lower);
    EXPECT_EQ(TString("abd").Compare("ABC"), 1);
    EXPECT_EQ(TString("ABC").Compare("abd"), -1);
    // Three Compare calls and one == make four calls, all served by a single load.
    EXPECT_EQ(gCalls, 4);
    EXPECT_EQ(mModules.LoadCount(), 1);
    EXPECT_EQ(mModules.LoadedPaths().front(), "qzlocale.dll");
}

TEST_F(Collation, CopiesAndEmptyStringsNeverReachTheModule)
{
    Install();
    TString a("text");
    TString b(a);
    EXPECT_EQ(a.Compare(b), 0);
    EXPECT_EQ(TString().Compare(""), 0);
    EXPECT_EQ(TString().Compare("x"), -1);
    EXPECT_EQ(TString("x").Compare(TString()), 1);
    EXPECT_EQ(gCalls, 0);
    EXPECT_EQ(mModules.LoadCount(), 0);  // not even looked up yet
}

TEST_F(Collation, MissingModuleLeavesByteOrderAndIsTriedOnce)
{
    EXPECT_LT(TString("B").Compare("a"), 0);
    // Registering the module now comes too late, as the failed lookup is remembered. Ignoring
    // case, "B" would sort after "a".
    Install();
    EXPECT_LT(TString("B").Compare("a"), 0);
    EXPECT_EQ(mModules.LoadCount(), 1);
    EXPECT_EQ(gCalls, 0);
}

TEST_F(Collation, MissingExportFreesTheModule)
{
    mModules.Register("qzlocale.dll", {{"SomethingElse", reinterpret_cast<void*>(&CaseBlindCollate)}});
    EXPECT_NE(TString("ABC").Compare("abc"), 0);
    // The module was found but lacks the wanted export, so it must not stay open.
    EXPECT_EQ(mModules.OpenCount(), 0);
    EXPECT_EQ(gCalls, 0);
}

}  // namespace
