/*
 * Writes the stains that still have a picture as one text of names, and later prunes a freshly
 * loaded list down to the names in such a text.
 */
#include "game/scenes/library/RestorerCodec.h"

#include <algorithm>
#include <string_view>

#include "game/scenario/SpecialSprite.h"

namespace {

constexpr char kSeparator = '|';

// Empty parts are kept: "a||b" gives "a", "" and "b", and "|" gives two empty names. The parts are
// views into the text, which must outlive them.
std::vector<std::string_view> SplitNames(const TString& text)
{
    const std::string_view names(text.CStr(), size_t(text.Length()));
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = names.find(kSeparator, start);
        // For the last part `end` is `npos`, and `substr` cuts the oversized count at the end of
        // the text.
        parts.push_back(names.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

}  // namespace

TString RestorerCodec::SaveText(const TStains& stains)
{
    TString text;
    for (const std::unique_ptr<CSpecialSprite>& stain : stains) {
        if (stain->sprite) {
            text += stain->name;
            text += kSeparator;
        }
    }
    // Only the last separator goes: a lone empty name keeps its own.
    if (text.Length() > 1)
        text = TString(text.CStr(), text.Length() - 1);
    return text;
}

void RestorerCodec::Restore(const TString& text, TStains& stains)
{
    if (text.Length() == 0) {
        stains.clear();
        return;
    }
    const std::vector<std::string_view> names = SplitNames(text);
    // Matching is by name alone, so stains that share a name stay or go together.
    std::erase_if(stains, [&names](const std::unique_ptr<CSpecialSprite>& stain) {
        const std::string_view name(stain->name.CStr(), size_t(stain->name.Length()));
        return !stain->sprite || std::find(names.begin(), names.end(), name) == names.end();
    });
}

bool RestorerCodec::IsRestored(const TStains& stains)
{
    // An empty list counts as restored as well.
    return std::none_of(stains.begin(), stains.end(), [](const auto& stain) { return stain->sprite != nullptr; });
}
