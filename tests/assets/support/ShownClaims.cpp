#include "tests/assets/support/ShownClaims.h"

#include <algorithm>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/Window.h"
#include "core/windows/widgets/Text.h"

namespace {

// The arguments a text is given while its runs are read: bytes no text
// holds.
const char* const kArguments[] = {"\x01", "\x02", "\x03", "\x04", "\x05"};
// A run shorter than this could be found in any text: a text needs one
// longer to be told.
constexpr size_t kShortestTellingRun = 12;

std::vector<std::string> RunsBetweenArguments(const std::string& text)
{
    std::vector<std::string> runs(1);
    for (char c : text) {
        if (c >= '\x01' && c <= '\x05')
            runs.emplace_back();
        else
            runs.back() += c;
    }
    runs.erase(std::remove(runs.begin(), runs.end(), std::string()), runs.end());
    return runs;
}

bool HoldsRuns(const std::string& text, const std::vector<std::string>& runs)
{
    const bool telling =
        std::any_of(runs.begin(), runs.end(), [](const std::string& run) { return run.size() >= kShortestTellingRun; });
    size_t at = 0;
    for (const std::string& run : runs) {
        at = text.find(run, at);
        if (at == std::string::npos)
            return false;
        at += run.size();
    }
    return telling;
}

std::string Joined(const std::vector<std::string>& runs)
{
    std::string joined;
    for (const std::string& run : runs)
        joined += run;
    return joined;
}

void ShownTexts(TWindow& window, std::vector<std::string>& texts)
{
    if (!TWindow::ResolveInheritedFlag(&window))
        return;
    if (window.IsKindOf(TText::ClassId())) {
        auto& text = static_cast<TText&>(window);
        if (text.GetAlpha() > 0.0f)
            texts.push_back(text.GetText().CStr());
    }
    for (TWindow* child : window.GetChildren())
        ShownTexts(*child, texts);
}

}  // namespace

bool TShownClaims::Load(std::string& error)
{
    mClaims.clear();
    mRuns.clear();
    mJoined.clear();
    return LoadClaimsTable(std::string(TW_SOURCE_DIR) + "/assets/claims.txt", mClaims, error);
}

void TShownClaims::ReadTexts()
{
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    if (!strings)
        return;
    for (const TClaim& claim : mClaims) {
        mRuns.push_back(RunsBetweenArguments(strings
                                                 ->GetString(claim.label.c_str(), kArguments[0], kArguments[1],
                                                             kArguments[2], kArguments[3], kArguments[4])
                                                 .CStr()));
        mJoined.push_back(Joined(mRuns.back()));
    }
}

std::vector<const TClaim*> TShownClaims::ShownUnder(TWindow& root)
{
    if (mRuns.size() != mClaims.size())
        ReadTexts();
    std::vector<std::string> texts;
    ShownTexts(root, texts);
    std::vector<bool> isShown(mRuns.size(), false);
    for (const std::string& text : texts) {
        std::vector<size_t> rows;
        for (size_t row = 0; row < mRuns.size(); ++row)
            if (HoldsRuns(text, mRuns[row]))
                rows.push_back(row);
        // A text may begin as another does and say more (a variant for a
        // later state): the shown text is the longer one, not both.
        for (size_t row : rows)
            isShown[row] = isShown[row] || std::none_of(rows.begin(), rows.end(), [&](size_t longer) {
                               return longer != row && mJoined[longer].size() > mJoined[row].size() &&
                                      HoldsRuns(mJoined[longer], mRuns[row]);
                           });
    }
    std::vector<const TClaim*> shown;
    for (size_t row = 0; row < mRuns.size(); ++row)
        if (isShown[row])
            shown.push_back(&mClaims[row]);
    return shown;
}
