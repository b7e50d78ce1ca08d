// The restorer's stains kept by name: the text of the stains with a picture
// and its reading back, an empty text naming none, and when a picture counts
// as restored.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/graphics/Sprite.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/library/RestorerCodec.h"

namespace {

// Stains from words: a name alone has a picture, a name ending in "~" has
// none (an animation, or a picture that is missing); "_" stands for an
// empty name.
RestorerCodec::TStains Stains(const std::string& words)
{
    RestorerCodec::TStains stains;
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        auto stain = std::make_unique<CSpecialSprite>();
        const bool pictured = word.back() != '~';
        if (!pictured)
            word.pop_back();
        stain->name = word == "_" ? "" : word.c_str();
        if (pictured)
            stain->sprite = TSprite::Create(0);
        stains.push_back(std::move(stain));
    }
    return stains;
}

std::string Words(const RestorerCodec::TStains& stains)
{
    std::string words;
    for (const auto& stain : stains) {
        const std::string name = stain->name.Length() == 0 ? "_" : stain->name.CStr();
        words += (words.empty() ? "" : " ") + name + (stain->sprite ? "" : "~");
    }
    return words;
}

TEST(RestorerCodec, TheTextNamesTheStainsWithAPictureAndReadsBackToThem)
{
    const struct {
        const char* stains;
        const char* text;
    } cases[] = {
        {"a b c", "a|b|c"}, {"a b~ c", "a|c"}, {"a", "a"}, {"", ""}, {"a~", ""}, {"_", "|"}, {"_ a", "|a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stains);
        const RestorerCodec::TStains stains = Stains(c.stains);
        EXPECT_EQ(RestorerCodec::SaveText(stains).CStr(), std::string(c.text));
        RestorerCodec::TStains again = Stains(c.stains);
        RestorerCodec::Restore(c.text, again);
        EXPECT_EQ(RestorerCodec::SaveText(again).CStr(), std::string(c.text));
    }
}

TEST(RestorerCodec, TheStainsTheTextNamesStayInTheirOrder)
{
    const struct {
        const char* text;
        const char* stains;
        const char* left;
    } cases[] = {
        {"a|c", "a b c", "a c"}, {"c|a", "a b c", "a c"}, {"c|gone", "a b c", "c"},
        {"", "a b c", ""},       {"a", "a a~ b", "a"},    {"a||b", "_ a b", "_ a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RestorerCodec::TStains stains = Stains(c.stains);
        RestorerCodec::Restore(c.text, stains);
        EXPECT_EQ(Words(stains), c.left);
    }
}

TEST(RestorerCodec, APictureIsRestoredOnceNoStainWithAPictureIsLeft)
{
    EXPECT_TRUE(RestorerCodec::IsRestored(Stains("")));
    EXPECT_TRUE(RestorerCodec::IsRestored(Stains("drip~ lost~")));
    EXPECT_FALSE(RestorerCodec::IsRestored(Stains("drip~ a")));
}

}  // namespace
