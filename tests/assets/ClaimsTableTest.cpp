// The table of what the game's texts claim about the state of play
// (assets/claims.txt, read by the explorer): every text of the string table
// that speaks of the state has its row, and every row names a text, keys
// the game has and a screen; the table's reader refuses a faulty row by its
// line and label.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings/StringTable.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/ClaimsTable.h"

namespace {

// Words by which a text speaks of the state of play: what is carried, what
// is open or shut, what is left, what is ready, what came before, where
// the way on lies.
const std::regex kStateWords(R"(\b(still|yet|already|now|first|last|no more|nothing more|nothing (is )?left|)"
                             R"(left to (do|find)|locked|unlocked|shut|(is|are|stands|lies) open|ready|waits|)"
                             R"(waiting|in your inventory|(is|are) found|searched|way on|leads on)\b)",
                             std::regex::icase);

// Texts the words find that claim nothing of the state, each with why; a
// label ending in "*" stands for every label it begins.
struct TFalseFriend {
    const char* label;
    const char* why;
};

const TFalseFriend kFalseFriends[] = {
    {"FLASH_HLP_*", "a help page tells how its screen plays in any state; its \"first\" is the order of moves"},
    {"FLASH_Instruction_*", "an instruction page tells how the game plays, in any state"},
    {"FLASH_S*", "a story's caption tells the picture it is shown over"},
    {"map_left_items", "the heading over the names the map's card counts as left, which it shows only then"},
    {"map_left_boxes", "the heading over the places the map's card counts as empty, which it shows only then"},
    {"map_place_done", "the card of the place under the pointer, done by the map's own table of places"},
    {"maps_not_entered", "the travel map's card of a place it holds no visit of, from its own record"},
    {"hud_hint_filling", "the hint button's label while its meter fills, which no progress key holds"},
    {"newplayer_taken", "speaks of the player's name, not of the game"},
    {"chooseplayer_playing", "the heading of the player page's current player"},
    {"notice_save_failed", "speaks of the player's folder, not of the game"},
    {"notice_no_keeping_name", "speaks of the player's folder, not of the game"},
    {"notice_players_refused", "speaks of the players' file, not of the game"},
    {"sc10008_prof_diary", "the diary's last page"},
    {"sc10024_prof_diary", "the last stretch of the path"},
    {"sc10021_prof_diary", "the first piece of the map"},
    {"notes_study", "the notes tell what was found when they were written"},
    {"sc10009_crank", "daylight for the first time in years"},
    {"sc10026_end_story", "the story of the end: how the professor was shut in"},
    {"village_MH_boat_chair_question_dlg", "the merchant speaks of what he won at cards"},
    {"ixtlmini_compare", "the photograph's room then and now"},
    {"card_puzzle_start_dlg", "the cards face up from the start, and the Skip after the first card"},
    {"drpuzzle_start", "the Skip after the first swap"},
};

bool Names(const TFalseFriend& exemption, const std::string& label)
{
    const std::string name = exemption.label;
    return name.back() == '*' ? label.rfind(name.substr(0, name.size() - 1), 0) == 0 : label == name;
}

bool IsFalseFriend(const std::string& label)
{
    return std::any_of(std::begin(kFalseFriends), std::end(kFalseFriends),
                       [&](const TFalseFriend& exemption) { return Names(exemption, label); });
}

std::string ReadSource(const std::string& path)
{
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class ClaimsTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string strings = ReadSource("assets/strings.xml");
        ASSERT_TRUE(mStrings.ReadText(strings.data(), strings.size()));
        std::vector<TString> labels;
        mStrings.GetLabels(labels);
        for (const TString& label : labels)
            mLabels.insert(label.CStr());
        std::string error;
        ASSERT_TRUE(LoadClaimsTable(std::string(TW_SOURCE_DIR) + "/assets/claims.txt", mClaims, error)) << error;
        for (const TClaim& claim : mClaims)
            mRows.insert(claim.label);
    }

    bool SpeaksOfTheState(const std::string& label) const
    {
        return std::regex_search(std::string(mStrings.GetString(label.c_str()).CStr()), kStateWords);
    }

    TStringTable mStrings;
    std::set<std::string> mLabels;
    std::vector<TClaim> mClaims;
    std::set<std::string> mRows;
};

TEST_F(ClaimsTable, EveryTextThatSpeaksOfTheStateHasARow)
{
    std::vector<std::string> missing;
    for (const std::string& label : mLabels)
        if (SpeaksOfTheState(label) && !mRows.contains(label) && !IsFalseFriend(label))
            missing.push_back(label);
    EXPECT_EQ(missing, std::vector<std::string>()) << "texts that speak of the state without a row in claims.txt";
}

TEST_F(ClaimsTable, EveryFalseFriendIsATextTheWordsFindWithoutARow)
{
    for (const TFalseFriend& exemption : kFalseFriends) {
        bool found = false;
        for (const std::string& label : mLabels) {
            if (!Names(exemption, label))
                continue;
            EXPECT_FALSE(mRows.contains(label)) << label << " has a row and is named a false friend";
            found = found || SpeaksOfTheState(label);
        }
        EXPECT_TRUE(found) << exemption.label << " is named a false friend, but the words find no such text";
    }
}

TEST_F(ClaimsTable, EveryRowNamesATextKnownKeysAndAScreen)
{
    std::set<std::string> progressKeys;
    for (const TProgressKey& key : kProgressKeys)
        progressKeys.insert(key.name);
    for (const TClaim& claim : mClaims) {
        const std::string row = "claims.txt line " + std::to_string(claim.line) + ", " + claim.label;
        EXPECT_TRUE(mLabels.contains(claim.label)) << row << ": no such label in strings.xml";
        std::set<std::string> keys, things;
        claim.parsed->Names(keys, things);
        for (const std::string& key : keys)
            EXPECT_TRUE(progressKeys.contains(key)) << row << ": no progress key " << key;
        for (const std::string& thing : things)
            EXPECT_TRUE(mLabels.contains(thing)) << row << ": carried(" << thing << ") names no item's label";
        if (!claim.sendsSomewhere)
            continue;
        const TScreenRow* screen = FindScreenRow(claim.place.screen);
        EXPECT_NE(screen, nullptr) << row << ": no screen " << claim.place.screen;
        if (screen && claim.place.OnMap()) {
            EXPECT_NE(screen->place.map, TScreenMap::None) << row << ": no map has a place for " << screen->id;
        }
    }
}

TEST(ClaimsTableReader, RefusesAFaultyRowByItsLineAndLabel)
{
    const struct {
        const char* table;
        const char* error;
    } cases[] = {
        {"a_label\n", "line 1: a_label: no condition"},
        {"# note\n\na_label Key=\n", "line 3: a_label: the key Key is given no value"},
        {"a_label Key\n", "the key Key is given no \"=VALUE\""},
        {"a_label (Key=1\n", "a \"(\" is not closed"},
        {"a_label Key=1 and\n", "the condition ends too soon"},
        {"a_label Key=1 Other=2\n", "\"Other\" where the condition should end"},
        {"a_label carried()\n", "carried( names no thing"},
        {"a_label or Key=1\n", "\"or\" where a key"},
        {"a_label Key=1 @ 10001\n", "a place is"},
        {"a_label Key=1 @ study door\n", "\"study\" is no screen id"},
        {"a_label Key=1\nother Key=2\na_label Key=3\n", "line 3: a_label: has a row already, at line 1"},
        {"a_label ((((((((((((((((((Key=1))))))))))))))))))\n", "nests deeper than"},
        {"a_label Key=1 or\t\n", "the condition ends too soon"},
    };
    for (const auto& faulty : cases) {
        std::vector<TClaim> claims;
        std::string error;
        EXPECT_FALSE(ParseClaimsTable(faulty.table, std::strlen(faulty.table), claims, error)) << faulty.table;
        EXPECT_NE(error.find(faulty.error), std::string::npos) << faulty.table << "\ngave: " << error;
    }
    std::vector<TClaim> claims;
    std::string error;
    const std::string longLine = "a_label Key=" + std::string(1200, 'x') + "\n";
    EXPECT_FALSE(ParseClaimsTable(longLine.data(), longLine.size(), claims, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

TEST(ClaimsTableReader, ReadsConditionsAndPlaces)
{
    const char* table = "# what a row means\n"
                        "words_a  not A=1 and B=2 or carried(ring)  @ 10001 bag\n"
                        "words_b  not (A=1 or B=2)  @ map 10003\r\n"
                        "words_c  A=0\n";
    std::vector<TClaim> claims;
    std::string error;
    ASSERT_TRUE(ParseClaimsTable(table, std::strlen(table), claims, error)) << error;
    ASSERT_EQ(claims.size(), 3u);
    EXPECT_EQ(claims[0].condition, "not A=1 and B=2 or carried(ring)");
    EXPECT_EQ(claims[0].place.Describe(), "bag on screen 10001");
    EXPECT_EQ(claims[1].place.Describe(), "the map's place of screen 10003");
    EXPECT_FALSE(claims[2].sendsSomewhere);
    const struct {
        const char* a;
        const char* b;
        bool ring;
        bool holds[3];
    } states[] = {
        {"0", "2", false, {true, false, true}},
        {"1", "2", false, {false, false, false}},
        {"1", "0", true, {true, false, false}},
        {"0", "0", false, {false, true, true}},
    };
    for (const auto& state : states) {
        const TClaimState now{[&](const std::string& key) { return std::string(key == "A" ? state.a : state.b); },
                              [&](const std::string& thing) { return state.ring && thing == "ring"; }};
        for (size_t row = 0; row < claims.size(); ++row)
            EXPECT_EQ(claims[row].parsed->Holds(now), state.holds[row])
                << claims[row].label << " with A=" << state.a << " B=" << state.b << " ring " << state.ring;
    }
}

}  // namespace
