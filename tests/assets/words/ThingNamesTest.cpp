// The names of the things the player carries or places. Each thing has one
// name, the text of its item's own label, which its inventory entry and the
// list on the left show. The labels by which the game puts a thing's name
// into its words (each "%1=PREFIX*" of assets/claims.txt, one PREFIX+THING
// a thing) give that name, and a museum room's its title on the plan: a
// label that names another thing, or the thing by another name, fails by
// the label. No text calls a carried or placed thing by a shorter or other
// form of its name ("the cutter" for the glass cutter, "the green crystal"
// for the earth crystal), save where those words speak of something else.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/maps/MapsWnd.h"
#include "game/scenes/museum/MuseumRooms.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/ClaimedTextsFixture.h"
#include "tests/assets/support/PlayedClaimState.h"

namespace {

// Words that look like another form of a thing's name and speak of
// something else; a label ending in "*" stands for every label it begins,
// "*" alone for every text.
struct TOtherThing {
    const char* thing;
    const char* words;
    const char* label;
    const char* why;
};

const TOtherThing kOtherThings[] = {
    {"ixtlacoya:photo", "the old photograph", "*", "the mini-game's torn photograph of the show's first day"},
    {"ixtlacoya:photo", "the colour photograph", "*", "the mini-game's photograph of the room today"},
    {"buildplan", "the museum's plan", "*", "the torn plan of the reception's puzzle"},
    {"buildplan", "the plan", "mmpuzzle_*", "the reception's puzzle's plan"},
    {"buildplan", "the plan", "MuseumPuzzleOpened", "the reception's puzzle's plan"},
    {"buildplan", "the plan", "sc10003_opened_rooms_known", "the reception's puzzle's plan"},
    {"buildplan", "the plan", "map01_museum_locked", "the museum's plan, which the map opens"},
    {"red_books", "the books", "FLASH_HLP_sc10008_Page01", "the library's books on its shelves"},
};

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The word a name is a name of: the one before its "of" ("piece of the
// map"), else its last ("glass cutter").
std::string HeadOf(const std::vector<std::string>& words)
{
    const auto of = std::find(words.begin(), words.end(), "of");
    return of != words.end() && of != words.begin() ? *(of - 1) : words.back();
}

bool LabelMatches(const char* pattern, const std::string& label)
{
    const std::string name = pattern;
    return name.back() == '*' ? label.rfind(name.substr(0, name.size() - 1), 0) == 0 : label == name;
}

bool SpeaksOfSomethingElse(const std::string& thing, const std::string& words, const std::string& label)
{
    return std::any_of(std::begin(kOtherThings), std::end(kOtherThings), [&](const TOtherThing& other) {
        return thing == other.thing && words == other.words && LabelMatches(other.label, label);
    });
}

class ThingNames : public ClaimedTextsFixture {
protected:
    // The name of the thing a name label names: its item's own label's
    // text, or for a museum room the title of its place on the plan.
    std::optional<std::string> OwnName(const std::string& label, const std::string& thing) const
    {
        for (const TMuseumRoom& room : MuseumRooms())
            if (const char* title = CMapsWnd::PlanTitleOf(room.screen); label == room.name && title)
                return Text(title);
        if (mLabels.contains(thing))
            return Text(thing);
        return std::nullopt;
    }

    // Every thing the player carries or places: handed to a bar by a
    // scene's item list, a scene's place that takes one, or handed over by
    // the game.
    std::set<std::string> CarriedOrPlaced() const
    {
        std::set<std::string> things(ThingsHandedOverByTheGame().begin(), ThingsHandedOverByTheGame().end());
        for (const TScreenRow& row : ScreenRows()) {
            const std::vector<std::string>& carried = SceneCarriedNames(row.id);
            const std::vector<std::string>& places = SceneBoxNames(row.id);
            things.insert(carried.begin(), carried.end());
            things.insert(places.begin(), places.end());
        }
        return things;
    }

    // The names of every item a scene lays out, by which a text may name
    // another thing than the one checked.
    std::set<std::string> ItemNames() const
    {
        std::set<std::string> names;
        for (const TScreenRow& row : ScreenRows())
            for (const std::string& item : SceneItemNames(row.id))
                if (mLabels.contains(item))
                    names.insert(BareName(Text(item)));
        for (const std::string& thing : ThingsHandedOverByTheGame())
            if (mLabels.contains(thing))
                names.insert(BareName(Text(thing)));
        return names;
    }
};

TEST_F(ThingNames, EveryNameLabelGivesTheNameOfItsOwnThing)
{
    std::set<std::string> families;
    for (const TClaim& claim : mClaims)
        for (const std::string& prefix : claim.argumentLabels)
            if (!prefix.empty())
                families.insert(prefix);
    ASSERT_FALSE(families.empty());
    for (const std::string& prefix : families) {
        int named = 0;
        for (const std::string& label : mLabels) {
            if (label.size() <= prefix.size() || label.rfind(prefix, 0) != 0)
                continue;
            ++named;
            const std::optional<std::string> own = OwnName(label, label.substr(prefix.size()));
            if (!own) {
                ADD_FAILURE() << label << " names no item or room of its own";
                continue;
            }
            EXPECT_EQ(BareName(Text(label)), BareName(*own))
                << label << " says \"" << Text(label) << "\" of the thing named \"" << *own << "\"";
        }
        EXPECT_GT(named, 0) << "no label " << prefix << "*";
    }
}

TEST_F(ThingNames, NoTextCallsACarriedOrPlacedThingByAnotherFormOfItsName)
{
    const std::set<std::string> items = ItemNames();
    const std::set<std::string> things = CarriedOrPlaced();
    ASSERT_GT(things.size(), ThingsHandedOverByTheGame().size()) << "no scene's item list was read";
    for (const std::string& thing : things) {
        if (!mLabels.contains(thing)) {
            ADD_FAILURE() << thing << " is carried or placed, and has no name for its inventory entry or list";
            continue;
        }
        const std::string name = BareName(Text(thing));
        const std::vector<std::string> words = Words(name);
        if (words.size() < 2)
            continue;
        const std::string head = HeadOf(words);
        // "the", up to three words that are no small word of a sentence,
        // then the word the name is a name of.
        const std::regex anotherForm(
            R"(\bthe\s+((?:(?!(?:and|or|of|in|on|to|its|his|her|their|a|an|the|with|from|for|by|at|is|are|lies)\b)[\w'-]+\s+){0,3}))" +
            head + R"(\b)");
        for (const std::string& label : mLabels) {
            if (label == thing)
                continue;
            const std::string text = Lower(Text(label));
            std::vector<size_t> named;
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
                named.push_back(at);
            for (auto match = std::sregex_iterator(text.begin(), text.end(), anotherForm);
                 match != std::sregex_iterator(); ++match) {
                const size_t headAt = size_t(match->position() + match->length()) - head.size();
                const bool inTheName = std::any_of(
                    named.begin(), named.end(), [&](size_t at) { return at <= headAt && headAt < at + name.size(); });
                const std::string form = match->str();
                if (inTheName || items.contains(BareName(form)) || SpeaksOfSomethingElse(thing, form, label))
                    continue;
                ADD_FAILURE() << label << " calls " << thing << " \"" << form << "\", not \"the " << name << "\"";
            }
        }
    }
}

// The words that would name something else are found in their texts: a
// text reworded leaves no stale exemption behind.
TEST_F(ThingNames, EveryExemptionSpeaksOfItsText)
{
    for (const TOtherThing& other : kOtherThings) {
        const bool found = std::any_of(mLabels.begin(), mLabels.end(), [&](const std::string& label) {
            return LabelMatches(other.label, label) && Lower(Text(label)).find(other.words) != std::string::npos;
        });
        EXPECT_TRUE(found) << other.thing << ": no text of " << other.label << " says \"" << other.words << "\"";
    }
}

}  // namespace
