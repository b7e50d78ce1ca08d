#pragma once
// The game's texts as the source tree holds them (assets/strings.xml) and
// the claims table's rows about them (assets/claims.txt), for tests that
// read them side by side.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/StringTable.h"
#include "tests/assets/support/ClaimsTable.h"

class ClaimedTextsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    std::string Text(const std::string& label) const { return mStrings.GetString(label.c_str()).CStr(); }

    TStringTable mStrings;
    std::set<std::string> mLabels;
    std::vector<TClaim> mClaims;
};

// A file of the source tree, whole; empty when it cannot be read.
std::string ReadSource(const std::string& path);
