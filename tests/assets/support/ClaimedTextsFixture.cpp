/*
 * Loads the string table and the claims table from the source tree before each test, and pairs
 * carried things with their names. SetUp gathers the labels that NamedCarriedThings filters by, so
 * it must have run first. The free functions at the end bring names into one form for comparing.
 */
#include "tests/assets/support/ClaimedTextsFixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "game/shell/ScreenTable.h"
#include "tests/assets/support/PlayedClaimState.h"
#include "tests/support/FileContents.h"

std::string ReadSource(const std::string& path) { return FileContents(std::string(TW_SOURCE_DIR) + "/" + path); }

void ClaimedTextsFixture::SetUp()
{
    const std::string strings = ReadSource("assets/strings.xml");
    ASSERT_TRUE(mStrings.ReadText(strings.data(), strings.size()));
    std::vector<TString> labels;
    mStrings.GetLabels(labels);
    for (const TString& label : labels)
        mLabels.insert(label.CStr());
    std::string error;
    ASSERT_TRUE(LoadClaimsTable(std::string(TW_SOURCE_DIR) + "/assets/claims.txt", mClaims, error)) << error;
}

std::vector<std::pair<std::string, std::string>> ClaimedTextsFixture::NamedCarriedThings() const
{
    // A set lists a thing carried in several scenes once, and sorts the result by label.
    std::set<std::string> things(ThingsHandedOverByTheGame().begin(), ThingsHandedOverByTheGame().end());
    for (const TScreenRow& row : ScreenRows()) {
        const std::vector<std::string>& carried = SceneCarriedNames(row.id);
        things.insert(carried.begin(), carried.end());
    }
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& thing : things)
        if (mLabels.contains(thing))
            named.emplace_back(thing, Text(thing));
    return named;
}

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values, which a plain char may hold, hence unsigned
    // char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string BareName(const std::string& name)
{
    const std::string lower = Lower(name);
    // The trailing space keeps whole words intact: "An Anchor" gives "anchor", and "Anchor" alone
    // loses nothing.
    for (const char* article : {"the ", "a ", "an "})
        if (lower.rfind(article, 0) == 0)
            return lower.substr(std::strlen(article));
    return lower;
}
