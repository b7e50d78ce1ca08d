// The table of what the game's texts claim about the state of play
// (assets/claims.txt, read by the explorer): every text of the string table
// that speaks of the state has its row, the words that tell those texts
// find every kind of claim, and every row names a text, keys, scenes,
// things and titles the game has and a screen; the table's reader refuses a
// faulty row by its line and label and evaluates each kind of condition;
// the game's state is read as the conditions name it.

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/settings/StringTable.h"
#include "core/windows/Window.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/ClaimsTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PlayedClaimState.h"

namespace {

// Words by which a text speaks of the state of play: what is carried, what
// is open or shut, found, left, missing, empty or whole, what is ready, what
// came before, where the way on lies, what lies where, what a list shows,
// what a place has seen of the player.
const std::regex kStateWords(
    R"(\b(still|yet|already|now|first|last|again|no more|nothing more|nothing (is )?left|left to (do|find)|)"
    R"(locked|unlocked|shut|(is|are|stands|lies) open|ready|waits|waiting|in your (inventory|hand)|)"
    R"(into your inventory|go(es)? with you|(is|are) found|searched|way on|leads on|leads? (here|there|back|to)|)"
    R"(shows the way|takes? you|lies?|missing|empty|somewhere|(is|are) done|is whole|keeps? (it|them)|)"
    R"((has|have) (opened|left|been)|not been|list on the left|yours|mine|folded (into|inside))\b)",
    std::regex::icase);

// Texts the words find that claim nothing of the state, each with why; a
// label ending in "*" stands for every label it begins.
struct TFalseFriend {
    // Must not be empty, for Names reads its last character. The "*" counts only at the end;
    // elsewhere in a label it is compared as a plain character.
    const char* label;
    const char* why;
};

// An entry stays valid only while the words find at least one text it names and no label it names
// has a row in claims.txt. A label that gets a row must therefore leave this list, and a prefix
// that covers it must be narrowed.
const TFalseFriend kFalseFriends[] = {
    {"FLASH_HLP_*", "a help page tells how its screen plays in any state; its \"first\" is the order of moves"},
    {"FLASH_Instruction_*", "an instruction page tells how the game plays, in any state"},
    {"FLASH_S*", "a story's caption tells the picture it is shown over"},
    {"map_left_items", "the heading over the names the map's card counts as left, which it shows only then"},
    {"map_left_boxes", "the heading over the places the map's card counts as empty, which it shows only then"},
    {"hud_hint_filling", "the hint button's label while its meter fills, which no progress key holds"},
    {"newplayer_taken", "speaks of the player's name, not of the game"},
    {"chooseplayer_playing", "the heading of the player page's current player"},
    {"notice_save_failed", "speaks of the player's folder, not of the game"},
    {"notice_no_keeping_name", "speaks of the player's folder, not of the game"},
    {"notice_players_refused", "speaks of the players' file, not of the game"},
    {"notice_savedgame_refused", "speaks of the saved game's file, not of the game"},
    {"notice_players_link", "speaks of the players' file, not of the game"},
    {"notice_savedgame_link", "speaks of the saved game's file, not of the game"},
    {"notes_study", "a page of the notes book, which no scene writes"},
    {"sc10009_crank", "daylight for the first time in years"},
    {"sc10026_end_story", "the story of the end: how the professor was shut in"},
    {"ixtlmini_compare", "the photograph's room then and now"},
    {"card_puzzle_start_dlg", "the cards face up from the start, and the Skip after the first card"},
    {"drpuzzle_start", "the Skip after the first swap"},
    {"item_map_build_plan_text", "the plan's picture of the rooms, whatever was opened"},
};

// Tells whether the exemption covers the label, by the whole name or, with a trailing "*", by its
// beginning. The comparison heeds case, unlike the search for the state words.
bool Names(const TFalseFriend& exemption, const std::string& label)
{
    const std::string name = exemption.label;
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix: "FLASH_S*" is cut to "FLASH_S" and covers "FLASH_Story" but not "MY_FLASH_S".
    // Without the "*" the two must be equal, so "drpuzzle_start" does not cover
    // "drpuzzle_start_2".
    return name.back() == '*' ? label.rfind(name.substr(0, name.size() - 1), 0) == 0 : label == name;
}

bool IsFalseFriend(const std::string& label)
{
    return std::any_of(std::begin(kFalseFriends), std::end(kFalseFriends),
                       [&](const TFalseFriend& exemption) { return Names(exemption, label); });
}

// Reads a file of the source tree whole, its path given from the tree's root. A file that can't be
// opened gives an empty string and no error, so the caller has to check what it makes of the text.
std::string ReadSource(const std::string& path)
{
    // Binary mode keeps the bytes and line ends as they are in the file on any platform.
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Loads the game's real string table and claims table afresh for each test, so the tests compare
// the two files as they stand in the source tree. The sets answer whether a label exists and
// whether it has a row.
class ClaimsTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string strings = ReadSource("assets/strings.xml");
        // A fatal failure in SetUp keeps the test's body from running, so no test passes over
        // tables that were not loaded.
        ASSERT_TRUE(mStrings.ReadText(strings.data(), strings.size()));
        std::vector<TString> labels;
        mStrings.GetLabels(labels);
        // The set keeps the labels sorted, so the lists of failures come out in the same order on
        // each run.
        for (const TString& label : labels)
            mLabels.insert(label.CStr());
        std::string error;
        ASSERT_TRUE(LoadClaimsTable(std::string(TW_SOURCE_DIR) + "/assets/claims.txt", mClaims, error)) << error;
        // No row is lost in the set: the reader refuses a second row for the same label, as
        // RefusesAFaultyRowByItsLineAndLabel checks.
        for (const TClaim& claim : mClaims)
            mRows.insert(claim.label);
    }

    // Looks up the label's text and searches that, not the label itself. The words match whole and
    // in any case: "Still" counts and "distill" does not, and "open" counts only in phrases such
    // as "is open" or "lies open".
    bool SpeaksOfTheState(const std::string& label) const
    {
        return std::regex_search(std::string(mStrings.GetString(label.c_str()).CStr()), kStateWords);
    }

    // A scene's list, its things, the scale's things and the map's titles
    // named by a condition are the game's.
    void ExpectKnownNames(const std::string& row, const TClaimCondition& leaf) const
    {
        using EKind = TClaimCondition::EKind;
        // These kinds alone are checked for a screen here. Progress keys and carried things are
        // checked by the calling test, from the names the condition gathers.
        const bool namesScene =
            leaf.kind == EKind::ListDone || leaf.kind == EKind::Entered || leaf.kind == EKind::InScene;
        if (namesScene) {
            const TScreenRow* screen = FindScreenRow(leaf.screen);
            // A known screen is not enough: it must also have a script, since lists and things
            // belong to a scene. The null test comes first because the id may match no row.
            EXPECT_TRUE(screen && screen->script) << row << ": no scene of screen " << leaf.screen;
        }
        if (leaf.kind == EKind::InScene) {
            // An unknown screen gives an empty list of names, so such a row fails both here and
            // above without a crash.
            const std::vector<std::string>& names = SceneItemNames(leaf.screen);
            EXPECT_NE(std::find(names.begin(), names.end(), leaf.name), names.end())
                << row << ": no " << leaf.name << " in the scene of screen " << leaf.screen;
        }
        // A negative kind means that the scale does not know the thing, while 0 is already a valid
        // kind.
        if (leaf.kind == EKind::OnTray || leaf.kind == EKind::OnPan)
            EXPECT_GE(ScaleModel::KindOfItem(leaf.name.c_str()), 0)
                << row << ": " << leaf.name << " is no scale's thing";
        // A card is named by the label of its title, not by the title's words, so it is looked up
        // among the labels of the string table.
        if (leaf.kind == EKind::Card)
            EXPECT_TRUE(mLabels.contains(leaf.name)) << row << ": card(" << leaf.name << ") names no label";
    }

    // Kept beside the labels because SpeaksOfTheState needs the texts themselves.
    TStringTable mStrings;
    std::set<std::string> mLabels;
    std::vector<TClaim> mClaims;
    std::set<std::string> mRows;
};

// A text found by the words must be accounted for by a row or by an exemption. A new text that
// says "the door is still locked" fails here until it has one of the two.
TEST_F(ClaimsTable, EveryTextThatSpeaksOfTheStateHasARow)
{
    // The labels are gathered and compared once at the end, so a single run names the whole list
    // of what is missing.
    std::vector<std::string> missing;
    for (const std::string& label : mLabels)
        if (SpeaksOfTheState(label) && !mRows.contains(label) && !IsFalseFriend(label))
            missing.push_back(label);
    EXPECT_EQ(missing, std::vector<std::string>()) << "texts that speak of the state without a row in claims.txt";
}

// A text of each kind that claims what the state of play must hold: a
// scene's first words (its list still to find), a list done, a close-up's
// and a puzzle's words, a letter, a diary page, the map's cards (a place
// done, not entered, a room behind a door not known), a person's words.
TEST_F(ClaimsTable, TheWordsFindEveryKindOfClaim)
{
    // These labels guard the words themselves. Were a word dropped from kStateWords, the test
    // above would find fewer texts and still pass; here the text that relied on the word fails by
    // name.
    for (const char* label : {"sc10001_opened",
                              "sc10004_opened",
                              "sc20004_start",
                              "hlp_profpuzzle_ok",
                              "sc10006_go_map",
                              "museumscale_done",
                              "research_area_final_dlg",
                              "village_LS_second_dlg",
                              "sc10026_start",
                              "StartingLetterClose",
                              "map01_unknown_room",
                              "ProfBagMuseumScale",
                              "sc10021_prof_diary",
                              "sc10022_prof_diary",
                              "sc10023_prof_diary",
                              "sc10024_prof_diary",
                              "map_place_done",
                              "maps_not_entered",
                              "village_MH_boat_chair_question_dlg",
                              "sc10001_safe_not_opened",
                              "museumscale_start_empty"}) {
        EXPECT_TRUE(SpeaksOfTheState(label)) << label;
        EXPECT_TRUE(mRows.contains(label)) << label;
    }
}

// Keeps the exemptions from going stale: one whose texts were renamed or reworded, or have since
// been given a row, fails here instead of silently hiding a text.
TEST_F(ClaimsTable, EveryFalseFriendIsATextTheWordsFindWithoutARow)
{
    for (const TFalseFriend& exemption : kFalseFriends) {
        bool found = false;
        for (const std::string& label : mLabels) {
            if (!Names(exemption, label))
                continue;
            // Holds for every label a prefix covers: a row for one "FLASH_HLP_" page is enough to
            // fail the entry "FLASH_HLP_*".
            EXPECT_FALSE(mRows.contains(label)) << label << " has a row and is named a false friend";
            // One text found by the words justifies a whole prefix; its other labels need not
            // speak of the state. Once one is found, the search is skipped for the rest, but the
            // check for rows above goes on.
            found = found || SpeaksOfTheState(label);
        }
        EXPECT_TRUE(found) << exemption.label << " is named a false friend, but the words find no such text";
    }
}

// The reader checks only how a row is written, so a misspelt key or thing would load and then
// never hold as meant. Here the names are compared with what the game knows, and the expectations
// don't stop at the first faulty row.
TEST_F(ClaimsTable, EveryRowNamesATextKnownKeysAndAScreen)
{
    std::set<std::string> progressKeys;
    for (const TProgressKey& key : kProgressKeys)
        progressKeys.insert(key.name);
    for (const TClaim& claim : mClaims) {
        // Put before each message, so a failure leads straight to the line of claims.txt.
        const std::string row = "claims.txt line " + std::to_string(claim.line) + ", " + claim.label;
        EXPECT_TRUE(mLabels.contains(claim.label)) << row << ": no such label in strings.xml";
        std::set<std::string> keys, things;
        // Sorts the names into progress keys and carried things, which are looked up in different
        // tables: keys among kProgressKeys, things among the labels.
        claim.parsed->Names(keys, things);
        for (const std::string& key : keys)
            EXPECT_TRUE(progressKeys.contains(key)) << row << ": no progress key " << key;
        for (const std::string& thing : things)
            EXPECT_TRUE(mLabels.contains(thing)) << row << ": carried(" << thing << ") names no item's label";
        std::vector<const TClaimCondition*> leaves;
        // The leaves are the single conditions under the "and", "or" and "not", so a name deep
        // within brackets is checked as well.
        claim.parsed->Leaves(leaves);
        for (const TClaimCondition* leaf : leaves)
            ExpectKnownNames(row, *leaf);
        // A row without an "@" part sends the player nowhere, and its place has nothing to check.
        if (!claim.sendsSomewhere)
            continue;
        const TScreenRow* screen = FindScreenRow(claim.place.screen);
        EXPECT_NE(screen, nullptr) << row << ": no screen " << claim.place.screen;
        // The expectation above does not end the test, so the screen may still be null here. A
        // place on the map further needs a map that shows the screen, which not every screen has.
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
        {"a_label listdone(study)\n", "listdone( names no screen"},
        {"a_label inscene(10001)\n", "inscene(10001 names no thing"},
        {"a_label inscene(10001 ring\n", "inscene(10001 ring is not closed"},
        {"a_label card(and)\n", "card( names no label"},
        {"  Key=1\na_label Key=2\n", "line 1: carries on no row"},
        {"a_label Key=1\n  and\n", "line 1: a_label: the condition ends too soon"},
    };
    for (const auto& faulty : cases) {
        // Made anew for each case, so a message left by an earlier one can't satisfy the next.
        std::vector<TClaim> claims;
        std::string error;
        EXPECT_FALSE(ParseClaimsTable(faulty.table, std::strlen(faulty.table), claims, error)) << faulty.table;
        EXPECT_NE(error.find(faulty.error), std::string::npos) << faulty.table << "\ngave: " << error;
    }
    std::vector<TClaim> claims;
    std::string error;
    // The line is 1212 characters before its end, 12 for "a_label Key=" and 1200 for the value.
    // Its condition is otherwise well formed, so only the length can be refused.
    const std::string longLine = "a_label Key=" + std::string(1200, 'x') + "\n";
    EXPECT_FALSE(ParseClaimsTable(longLine.data(), longLine.size(), claims, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

// The state every kind of condition reads, from fixed answers: keys A and
// B, the ring carried, the study's list done and the hall's entered, the
// lamp in the study, the mug on the tray and the weight on a pan, the card
// of the temple of earth.
struct TFixedState {
    // The values of the keys, compared as text. The fields' order is the order of the braces in
    // ReadsConditionsAndPlaces, so a field added or moved here shifts the meaning of those rows.
    const char* a;
    const char* b;
    bool ring;
    bool studyDone;
    bool lampInStudy;
    bool mugOnTray;
    bool weightOnPan;
    bool earthCard;

    // The functions hold a pointer to this object, so the state returned must not outlive it. Any
    // key but A is answered with B's value, and screen 10002 is the only one entered, whatever the
    // fields say.
    TClaimState State() const
    {
        return TClaimState{
            .key = [this](const std::string& key) { return std::string(key == "A" ? a : b); },
            .carried = [this](const std::string& thing) { return ring && thing == "ring"; },
            .listDone = [this](int32_t screen) { return studyDone && screen == 10001; },
            .entered = [](int32_t screen) { return screen == 10002; },
            .inScene = [this](int32_t screen,
                              const std::string& thing) { return lampInStudy && screen == 10001 && thing == "lamp"; },
            .onTray = [this](const std::string& thing) { return mugOnTray && thing == "yellowmug"; },
            .onPan = [this](const std::string& thing) { return weightOnPan && thing == "weight"; },
            .card = [this](const std::string& label) { return earthCard && label == "map_earth_temple_title"; },
        };
    }
};

TEST(ClaimsTableReader, ReadsConditionsAndPlaces)
{
    // The rows try the order of the operators: "not" binds closest, then "and", then "or", so
    // words_a reads ((not A=1) and B=2) or carried(ring), while the brackets of words_b put "not"
    // over both keys. The table also mixes in a "\r\n" line end, and words_d runs over indented
    // lines with an empty one between.
    const char* table = "# what a row means\n"
                        "words_a  not A=1 and B=2 or carried(ring)  @ 10001 bag\n"
                        "words_b  not (A=1 or B=2)  @ map 10003\r\n"
                        "words_c  A=0\n"
                        "words_d  listdone(10001) and entered(10002) and not entered(10003)\n"
                        "  and inscene(10001 lamp)\n"
                        "\n"
                        "\t@ 10001 lamp\n"
                        "words_e  (ontray(yellowmug) or onpan(weight)) and card(map_earth_temple_title)\n";
    std::vector<TClaim> claims;
    std::string error;
    ASSERT_TRUE(ParseClaimsTable(table, std::strlen(table), claims, error)) << error;
    // Stops the test on any other count, since the lines below index the claims directly and holds
    // has just five entries.
    ASSERT_EQ(claims.size(), 5u);
    // The condition's text is kept without the spaces around it and without the place after the
    // "@".
    EXPECT_EQ(claims[0].condition, "not A=1 and B=2 or carried(ring)");
    EXPECT_EQ(claims[0].place.Describe(), "bag on screen 10001");
    EXPECT_EQ(claims[1].place.Describe(), "the map's place of screen 10003");
    EXPECT_FALSE(claims[2].sendsSomewhere);
    EXPECT_EQ(claims[3].line, 5u);
    EXPECT_EQ(claims[3].place.Describe(), "lamp on screen 10001");
    // Each holds lists the answers for words_a to words_e in turn. In the third state A=1 rules
    // out the first half of words_a, yet the ring makes it true; words_e is false there, for the
    // weight is on a pan but the card is not shown.
    const struct {
        TFixedState state;
        bool holds[5];
    } states[] = {
        {{"0", "2", false, true, true, false, false, false}, {true, false, true, true, false}},
        {{"1", "2", false, false, true, true, false, true}, {false, false, false, false, true}},
        {{"1", "0", true, true, false, false, true, false}, {true, false, false, false, false}},
        {{"0", "0", false, true, true, false, true, true}, {false, true, true, true, true}},
    };
    for (const auto& [fixed, holds] : states) {
        const TClaimState now = fixed.State();
        for (size_t row = 0; row < claims.size(); ++row)
            EXPECT_EQ(claims[row].parsed->Holds(now), holds[row])
                << claims[row].label << " with A=" << fixed.a << " B=" << fixed.b << " ring " << fixed.ring
                << " study done " << fixed.studyDone << " lamp " << fixed.lampInStudy << " mug " << fixed.mugOnTray
                << " weight " << fixed.weightOnPan << " earth " << fixed.earthCard;
    }
}

// The second and third cases differ only in the seventh field: with 0 the weight is on a pan, with
// 1 it is not. A faulty record is passed over without losing the next: after the short "5|0|2;"
// the red books are still read.
TEST(PlayedClaimState, ReadsTheThingsOnTheScalesPansFromItsSavedText)
{
    const struct {
        const char* saved;
        std::vector<std::string> onPans;
    } cases[] = {
        {"", {}},
        {"5|0|0|420.00|300.50|5|0|420.00|300.50;", {"weight"}},
        {"5|0|0|420.00|300.50|5|1|420.00|300.50;", {}},
        {"5|0|0|1|2|5|0|3|4;7|1|6|1|2|11|0|3|4;", {"weight", "red_books"}},
        {"5|0|2;7|1|6|1|2|11|0|3|4;", {"red_books"}},
        {"5|0|9|1|2|14|0|3|4;5|0|x|1|2|5|0|3|4;", {}},
        {"5|0|2|1|2|7|0|3|4", {}},
    };
    for (const auto& [saved, onPans] : cases)
        EXPECT_EQ(ThingsOnPans(saved), onPans) << saved;
}

// The game's own state as the claims read it: a scene not entered holds
// what its script lays out, a scene held or recorded what its items say,
// the bars, the scale's saved pans and the card under the pointer.
class PlayedClaimStateOfTheGame : public GameScreenFixture {};

TEST_F(PlayedClaimStateOfTheGame, ReadsScenesHeldOrRecordedTheBarsThePansAndTheCard)
{
    // Made once and asked throughout. Its functions read the game at each call, so the same
    // question gets a new answer as the game changes below.
    const TClaimState state = PlayedClaimState();
    const std::vector<std::string>& names = SceneItemNames(10001);
    // Fatal, because the study is built from these names further down and its keyring is then used
    // without a null check.
    ASSERT_NE(std::find(names.begin(), names.end(), "keyring"), names.end());
    EXPECT_TRUE(SceneItemNames(99999).empty());
    // Nothing is held or recorded yet, so the script alone answers: the keyring lies there, the
    // crystal is not of this scene, and a list not begun is not done.
    EXPECT_FALSE(state.entered(10001));
    EXPECT_TRUE(state.inScene(10001, "keyring"));
    EXPECT_FALSE(state.inScene(10001, "crystal"));
    EXPECT_FALSE(state.listDone(10001));

    // The study held with its listed things found, the keys among them.
    auto study = std::make_unique<CGameScenario>();
    study->mId = 10001;
    // The held scene gets an item for every name in the script, but only the keyring and the diary
    // are listed; the rest are marked unlisted both by state and by flag.
    for (const std::string& name : names) {
        study->mItems.push_back(std::make_unique<CGameItem>());
        CGameItem& item = *study->mItems.back();
        item.name = name.c_str();
        item.state = name == "keyring" || name == "diary" ? 3 : CGameItem::kStateUnlisted;
        item.notListed = item.state == CGameItem::kStateUnlisted;
    }
    // Must agree with the two things listed above, since the list is done when the found count
    // reaches this total.
    study->mHuntTotal = 2;
    // The item's flag and the scene's count are set apart on purpose here: the flag decides
    // whether the thing is still in the scene, the count whether the list is done.
    study->FindItem("keyring", -1)->picked = true;
    study->mFoundCount = 1;
    // The game takes ownership and study is empty from here on, so the scene is reached through
    // FindLoadedScenario below.
    Game().AddScenario(std::move(study));
    EXPECT_TRUE(state.entered(10001));
    EXPECT_FALSE(state.inScene(10001, "keyring"));
    EXPECT_TRUE(state.inScene(10001, "diary"));
    EXPECT_FALSE(state.listDone(10001));
    CGameScenario* held = Game().FindLoadedScenario(10001);
    // Both things are now picked, but the count is still 1 of 2, so the list must not pass for
    // done until the count is raised.
    held->FindItem("diary", -1)->picked = true;
    EXPECT_FALSE(state.listDone(10001)) << "the diary's flight is not over";
    held->mFoundCount = 2;
    EXPECT_TRUE(state.listDone(10001));
    // Put back before the scene is dropped, so that the record has one listed thing gone and one
    // left. The count stays at 2, yet the list is expected not done afterwards: the record must
    // not answer by the count alone.
    held->FindItem("diary", -1)->picked = false;
    // Dropped, the scene is told by its record, its items by the script.
    Game().DeleteScenario(10001);
    // Makes sure that the answers below can't come from the scene still being held.
    ASSERT_EQ(Game().FindLoadedScenario(10001), nullptr);
    EXPECT_TRUE(state.entered(10001));
    EXPECT_FALSE(state.inScene(10001, "keyring"));
    EXPECT_TRUE(state.inScene(10001, "diary"));
    EXPECT_FALSE(state.listDone(10001));

    auto mug = std::make_unique<CGameItem>();
    mug->name = "yellowmug";
    // The small bar and the inventory are told apart: what is put here is on the tray and is not
    // carried.
    Game().AppendMiniInventoryItem(std::move(mug));
    EXPECT_TRUE(state.onTray("yellowmug"));
    EXPECT_FALSE(state.carried("yellowmug"));
    EXPECT_FALSE(state.onTray("weight"));
    // The pans are read from this saved text, with no scale on screen. It is the same text that
    // gives the weight in the test of ThingsOnPans.
    TGameState::GetInstance()->SetState(ProgressKey::Muzeum_Scale_minigame_insert_items,
                                        "5|0|0|420.00|300.50|5|0|420.00|300.50;");
    EXPECT_TRUE(state.onPan("weight"));
    EXPECT_FALSE(state.onPan("yellowmug"));

    // Set before the map is opened, and read back through the state at the end as a plain progress
    // key.
    TGameState::GetInstance()->SetState(ProgressKey::ChapterID, "0");
    SwitchTo(ScreenId(EScreen::SiteMap));
    TWindow* map = FindInTopModal("museummap");
    ASSERT_NE(map, nullptr);
    // With the map just opened and the pointer not yet moved over it, no card of this title shows;
    // the move below is what brings it up.
    EXPECT_FALSE(state.card("map01_ferrand_title"));
    map->OnMouseMove(TPoint(450, 390));
    EXPECT_TRUE(state.card("map01_ferrand_title"));
    // Only the card under the pointer counts, not the other places on the same map.
    EXPECT_FALSE(state.card("map01_ixtlacoya_title"));
    EXPECT_EQ(state.key(ProgressKey::ChapterID), "0");
}

}  // namespace
