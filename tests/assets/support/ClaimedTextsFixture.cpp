#include "tests/assets/support/ClaimedTextsFixture.h"

#include "tests/core/support/FolderFiles.h"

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
