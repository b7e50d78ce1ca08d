#pragma once
// The game's texts as the source tree holds them (assets/strings.xml) and
// the claims table's rows about them (assets/claims.txt), for tests that
// read them side by side.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/StringTable.h"
#include "tests/assets/support/ClaimsTable.h"

class ClaimedTextsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    std::string Text(const std::string& label) const { return mStrings.GetString(label.c_str()).CStr(); }
    // Every thing the player may carry (handed to a bar by a scene's item
    // list, or handed over by the game) that has a name, with that name.
    std::vector<std::pair<std::string, std::string>> NamedCarriedThings() const;

    TStringTable mStrings;
    std::set<std::string> mLabels;
    std::vector<TClaim> mClaims;
};

// A file of the source tree, whole; empty when it cannot be read.
std::string ReadSource(const std::string& path);

std::string Lower(std::string text);
// A name as words compare it: in small letters, without its article.
std::string BareName(const std::string& name);
