// The table of what the game's texts claim about the state of play
// (assets/claims.txt, read by the explorer): every text of the string table
// that speaks of the state has its row, the words that tell those texts
// find every kind of claim, and every row names a text, keys, scenes,
// things and titles the game has and a screen; the table's reader refuses a
// faulty row by its line and label and evaluates each kind of condition;
// the game's state is read as the conditions name it.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "core/windows/Window.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ItemListEntry.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/support/ClaimedTextsFixture.h"
#include "tests/assets/support/ClaimsTable.h"
#include "tests/assets/support/GameScreenFixture.h"
#include "tests/assets/support/PlayedClaimState.h"
#include "tests/assets/words/support/InHandWords.h"

namespace {

// Words by which a text speaks of the state of play: what is carried, what
// is open or shut, found, left, missing, empty or whole, what is ready or
// will not work yet, what came before, where the way on lies, what lies
// where or is fetched, what a list shows, what a place has seen of the
// player.
const std::regex kStateWords = [] {
    std::string words =
        R"(still|yet|already|now|first|last|again|no more|nothing more|nothing (is )?left|left to (do|find)|)"
        R"(locked|unlocked|shut|(is|are|stands|lies) open|ready|waits|waiting|)"
        R"((is|are) found|searched|way on|leads on|leads? (here|there|back|to)|)"
        R"(shows the way|takes? you|lies?|missing|empty|somewhere|(is|are) done|is whole|keeps? (it|them)|)"
        R"((has|have) (opened|left|been)|not been|list on the left|yours|mine|folded (into|inside)|found|today|)"
        R"(will not|fetch(es)?)";
    for (const std::string& inHand : InHandWordings())
        words += "|" + inHand;
    return std::regex("\\b(" + words + ")\\b", std::regex::icase);
}();

// Texts the words find that claim nothing of the state, each with why; a
// label ending in "*" stands for every label it begins.
struct TFalseFriend {
    const char* label;
    const char* why;
};

const char* const kPuzzleHelp =
    "a puzzle's help page tells how its pieces move; its \"first\" is the Skip that wakes after the first move";
const char* const kFindsHelp = "a help page tells what a scene's finds are for and where they go, in any state";
const char* const kHandHelp = "a help page tells how a thing is taken in hand from the inventory and used";
const char* const kUnwrittenNotes = "a page of the notes book, which no scene writes";

const TFalseFriend kFalseFriends[] = {
    {"FLASH_HLP_sc10001_Page02", kHandHelp},
    {"FLASH_HLP_sc20004_Page01", kHandHelp},
    {"FLASH_HLP_sc20008_Page01", kHandHelp},
    {"FLASH_HLP_sc10009_Page02", kHandHelp},
    {"FLASH_HLP_sc10025_Page02", kHandHelp},
    {"FLASH_HLP_sc10003_Page02", kFindsHelp},
    {"FLASH_HLP_sc10004_Page02", kFindsHelp},
    {"FLASH_HLP_sc10006_Page02", kFindsHelp},
    {"FLASH_HLP_sc10010_Page02", kFindsHelp},
    {"FLASH_HLP_sc10012_Page02", kFindsHelp},
    {"FLASH_HLP_sc10013_Page02", kFindsHelp},
    {"FLASH_HLP_sc10014_Page02", kFindsHelp},
    {"FLASH_HLP_sc10015_Page02", kFindsHelp},
    {"FLASH_HLP_sc10022_Page02", kFindsHelp},
    {"FLASH_HLP_sc10023_Page02", kFindsHelp},
    {"FLASH_HLP_sc20004_Page02", kFindsHelp},
    {"FLASH_HLP_sc10011_Page02", kFindsHelp},
    {"FLASH_HLP_sc20001_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20007_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20008_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10016_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10017_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10018_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10019_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20022_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20023_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20024_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc20025_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10026_Page02", kPuzzleHelp},
    {"FLASH_HLP_sc10009_Page01",
     "tells how the dark room plays, dark or lit; the lamp lies in the statue's case only until it is freed"},
    {"FLASH_HLP_sc10011_Page01",
     "tells how the landing stage plays, first its hunt, then the launch: the Hint shows it while she is built"},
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
    {"notice_players_damaged_none", "speaks of the players' file, not of the game"},
    {"notice_players_damaged_unsaved", "speaks of the players' file, not of the game"},
    {"notice_players_found", "speaks of the players' file and the saved games, not of the game"},
    {"notice_players_from_copy", "speaks of the players' file, not of the game"},
    {"notice_players_no_copy", "speaks of the players' file, not of the game"},
    {"notice_players_no_room", "speaks of the players' file and the saved games, not of the game"},
    {"notice_savedgame_refused", "speaks of the saved game's file, not of the game"},
    {"notice_players_link", "speaks of the players' file, not of the game"},
    {"notice_savedgame_link", "speaks of the saved game's file, not of the game"},
    {"notice_games_in_folder", "speaks of the saved games' files, not of the game"},
    {"notice_goes_on_listed", "speaks of the players' file and the saved games, not of the game"},
    {"notice_players_twins", "speaks of the players' file and the saved games, not of the game"},
    {"notes_letter", kUnwrittenNotes},
    {"notes_study", kUnwrittenNotes},
    {"notes_study_safe", kUnwrittenNotes},
    {"notes_museum", kUnwrittenNotes},
    {"notes_ixtlacoya", kUnwrittenNotes},
    {"notes_library", kUnwrittenNotes},
    {"sc10026_end_story", "the story of the end: how the professor was shut in"},
    {"card_puzzle_start_dlg", "the cards face up from the start, and the Skip after the first card"},
    {"item_map_build_plan_text", "the plan's picture of the rooms, whatever was opened"},
};

// The book of the professor's notes: every page tells what the story has
// come to; its button's words do not.
constexpr const char* kNotesPage = "notes_";
constexpr const char* kNotesBookButton = "notes_close";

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

// "screen ID (NAME): " for a label of a screen's texts ("scID_...",
// "FLASH_HLP_scID_..."), empty for another.
std::string ScreenOfLabel(const std::string& label)
{
    std::smatch id;
    const TScreenRow* row =
        std::regex_search(label, id, std::regex("sc([0-9]+)_")) ? FindScreenRow(std::stoi(id[1])) : nullptr;
    return row ? "screen " + std::to_string(row->id) + " (" + row->Name() + "): " : "";
}

class ClaimsTable : public ClaimedTextsFixture {
protected:
    void SetUp() override
    {
        ClaimedTextsFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const TClaim& claim : mClaims)
            mRows.insert(claim.label);
    }

    bool SpeaksOfTheState(const std::string& label) const
    {
        const bool notesPage = label.rfind(kNotesPage, 0) == 0 && label != kNotesBookButton;
        return notesPage || std::regex_search(std::string(mStrings.GetString(label.c_str()).CStr()), kStateWords);
    }

    // The things an argument's labels name: THING of each PREFIX+THING.
    std::vector<std::string> ThingsNamedBy(const std::string& prefix) const
    {
        std::vector<std::string> things;
        for (const std::string& label : mLabels)
            if (label.size() > prefix.size() && label.rfind(prefix, 0) == 0)
                things.push_back(label.substr(prefix.size()));
        return things;
    }

    // A scene's list, its things and places, the scale's things, the things
    // carried and the map's titles named by a condition are the game's,
    // each thing an argument may stand for too: in the scene of one of the
    // leaves that seek it there ("inscene(10021 %1) or inscene(10022 %1)").
    void ExpectKnownNames(const std::string& row, const TClaim& claim,
                          const std::vector<const TClaimCondition*>& leaves) const
    {
        using EKind = TClaimCondition::EKind;
        // By kind and argument (by kind and screen for a thing named), the
        // things the scenes of its leaves hold.
        using TSought = std::tuple<EKind, int32_t, int32_t>;
        const auto sought = [](const TClaimCondition& leaf) {
            return TSought{leaf.kind, leaf.argument, leaf.argument > 0 ? 0 : leaf.screen};
        };
        std::map<TSought, std::set<std::string>> inScenes;
        std::vector<std::pair<const TClaimCondition*, std::string>> soughtInScenes;
        for (const TClaimCondition* leaf : leaves) {
            const bool namesScene = leaf->kind == EKind::ListDone || leaf->kind == EKind::Entered ||
                                    leaf->kind == EKind::InScene || leaf->kind == EKind::Listed ||
                                    leaf->kind == EKind::Empty;
            if (namesScene) {
                const TScreenRow* screen = FindScreenRow(leaf->screen);
                EXPECT_TRUE(screen && screen->script) << row << ": no scene of screen " << leaf->screen;
            }
            const std::vector<std::string> things =
                leaf->argument > 0 ? ThingsNamedBy(claim.argumentLabels[leaf->argument - 1]) : std::vector{leaf->name};
            const bool thingInScene = leaf->kind == EKind::InScene || leaf->kind == EKind::Listed;
            if (thingInScene || leaf->kind == EKind::Empty) {
                const std::vector<std::string>& names =
                    thingInScene ? SceneItemNames(leaf->screen) : SceneBoxNames(leaf->screen);
                inScenes[sought(*leaf)].insert(names.begin(), names.end());
                for (const std::string& thing : things)
                    soughtInScenes.emplace_back(leaf, thing);
            }
            for (const std::string& thing : things) {
                if (leaf->kind == EKind::Carried) {
                    EXPECT_TRUE(mLabels.contains(thing)) << row << ": carried(" << thing << ") names no item's label";
                }
                if (leaf->kind == EKind::OnTray || leaf->kind == EKind::OnPan) {
                    EXPECT_GE(ScaleModel::KindOfItem(thing.c_str()), 0)
                        << row << ": " << thing << " is no scale's thing";
                }
            }
            if (leaf->kind == EKind::ThingIs) {
                const std::vector<std::string> named = ThingsNamedBy(claim.argumentLabels[leaf->argument - 1]);
                EXPECT_NE(std::find(named.begin(), named.end(), leaf->name), named.end())
                    << row << ": %" << leaf->argument << " never names " << leaf->name;
            }
            if (leaf->kind == EKind::Card) {
                EXPECT_TRUE(mLabels.contains(leaf->name)) << row << ": card(" << leaf->name << ") names no label";
            }
        }
        for (const auto& [leaf, thing] : soughtInScenes)
            EXPECT_TRUE(inScenes[sought(*leaf)].contains(thing))
                << row << ": no " << (leaf->kind == EKind::Empty ? "place " : "") << thing << " in the scene of screen "
                << leaf->screen;
    }

    // Each argument the row names things of is in its text, and its labels
    // name some, each by words of its own.
    void ExpectArgumentsOfTheText(const std::string& row, const TClaim& claim) const
    {
        // The arguments given as bytes no text holds, %1% as 1.
        const std::string text = mStrings.GetString(claim.label.c_str(), "\x01", "\x02", "\x03", "\x04", "\x05").CStr();
        for (size_t argument = 0; argument < claim.argumentLabels.size(); ++argument) {
            const std::string& prefix = claim.argumentLabels[argument];
            if (prefix.empty())
                continue;
            EXPECT_NE(text.find(char(argument + 1)), std::string::npos)
                << row << ": its text has no %" << argument + 1 << "%";
            std::set<std::string> names;
            for (const std::string& thing : ThingsNamedBy(prefix))
                EXPECT_TRUE(names.insert(mStrings.GetString((prefix + thing).c_str()).CStr()).second)
                    << row << ": " << prefix << thing << " gives the words of another label " << prefix << "*";
            EXPECT_FALSE(names.empty()) << row << ": no label " << prefix << "*";
        }
    }

    std::set<std::string> mRows;
};

TEST_F(ClaimsTable, EveryTextThatSpeaksOfTheStateHasARow)
{
    std::vector<std::string> missing;
    for (const std::string& label : mLabels)
        if (SpeaksOfTheState(label) && !mRows.contains(label) && !IsFalseFriend(label))
            missing.push_back(label);
    std::string rowsMissing;
    for (const std::string& label : missing)
        rowsMissing += "\n  assets/claims.txt: no row for " + ScreenOfLabel(label) + label;
    EXPECT_EQ(missing, std::vector<std::string>())
        << "texts that speak of the state without a row in claims.txt (the words of kStateWords find them):"
        << rowsMissing;
}

// A text of each kind that claims what the state of play must hold: a
// scene's first words (its list still to find), a list done, a close-up's
// and a puzzle's words, a puzzle won, a machine that will not run yet, a
// letter, a diary page, a help page, the map's cards (a place done, not
// entered, a room behind a door not known), a person's words, a thing
// fetched.
TEST_F(ClaimsTable, TheWordsFindEveryKindOfClaim)
{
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
                              "museumscale_start_empty",
                              "ixtlmini_compare_ok",
                              "boatengine_start",
                              "village_MH_final_dlg",
                              "FLASH_HLP_sc10021_Page02"}) {
        EXPECT_TRUE(SpeaksOfTheState(label)) << label;
        EXPECT_TRUE(mRows.contains(label)) << label;
    }
}

// The condition's parts that must each hold: split at the "and"s outside
// parentheses.
std::vector<std::string> Conjuncts(const std::string& condition)
{
    const std::string text = std::regex_replace(condition, std::regex("\\s+"), " ");
    std::vector<std::string> parts(1);
    int depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
        if (depth == 0 && text.compare(at, 5, " and ") == 0) {
            parts.emplace_back();
            at += 4;
        } else {
            parts.back() += text[at];
        }
    }
    return parts;
}

// Words that state a fact, and the part of a condition that states it: the
// facts whose clause a row once lacked while the game's other gates kept
// the state away, so that no play nor the row's own test could tell; then
// the kinds of fact a text states over and over: a thing in hand, a place
// passed through, the things on the scale's pans.
const struct TWordsAndClause {
    const char* words;
    const char* clause;
} kWordsAndTheirClauses[] = {
    {"mended letter gives", "ProfPuzzleFinished=1"},
    {"door on the left leads back to the Ixtlacoya room", "IxtlacoyaSecondDialogSaid=1"},
    {"great temple's door will want it", "MainTempleDoor[A-Za-z]+Inserted=0"},
    {"among the things its list names", "listed\\(10003 %1\\)"},
    {"merchant fetches the boat's two folding chairs", "not carried\\(ship_chairs\\)"},
    // A temple's piece of the map went to its small altar with the hall done.
    {"piece of the map, which led you to the small altar", "[A-Za-z]+TempleFinished=1"},
    {"piece of the map, which led you to the small altar", "not carried\\(oltarwin_0[1-4]\\)"},
    {"reception still keeps", "inscene\\(10003 %1\\)"},
    // The reception's double door opens with its list done, not with the
    // plan.
    {"double door opens onto", "not listdone\\(10003\\)"},
    {"you have come through it", "entered\\(10002\\)"},
    {"the pans hold", "\\(\\(%1=weight and onpan\\(weight\\)\\) or .*"},
    {"with all seven things on its pans", "onpan\\(weight\\)"},
    {"with all seven things on its pans", "onpan\\(buddha\\)"},
    {"with all seven things on its pans", "onpan\\(yellowmug\\)"},
    {"with all seven things on its pans", "onpan\\(gross_blue_book\\)"},
    {"with all seven things on its pans", "onpan\\(slim_blue_book\\)"},
    {"with all seven things on its pans", "onpan\\(brown_book\\)"},
    {"with all seven things on its pans", "onpan\\(red_books\\)"},
};

// Words that put in hand a thing they call by another form than its name,
// and the things they may stand for.
const std::vector<TThingInOtherWords> kThingsInOtherWords = {
    {"the last of the Ixtlacoya show's pieces", {"gold_mask", "feather_fan"}},
    {"a tool", {"tapadokorong", "uvegvago"}},
};

// Texts whose words of a thing in hand tell where it goes once found, or
// how it is used then, not that it is in hand as they show.
const struct TFoundThingsWay {
    const char* label;
    const char* sentence;
    const char* why;
} kFoundThingsWays[] = {
    {"sc10005_opened_reception", "found there, each piece goes into your inventory",
     "the pieces still in the reception go into the inventory once found there"},
    {"FLASH_HLP_sc10021_Page02", "The earth crystal goes into your inventory",
     "a help page tells where the crystal goes once found"},
    {"FLASH_HLP_sc10024_Page02", "The air crystal goes into your inventory",
     "a help page tells where the crystal goes once found"},
    {"FLASH_HLP_sc10005_Page02", "take each from your inventory and click its case",
     "a help page tells how the reception's pieces are used once found there"},
};

const TFoundThingsWay* FoundThingsWay(const std::string& label, const TInHandWords& words)
{
    for (const TFoundThingsWay& way : kFoundThingsWays)
        if (label == way.label && words.sentence.find(way.sentence) != std::string::npos)
            return &way;
    return nullptr;
}

// Every row whose text says one of these facts requires it of the state
// as a part of its condition: dropping the clause fails here. Every row
// whose words put a thing in hand (any wording, in any case) requires that
// very thing carried, in every way the condition can hold: another thing's
// "carried", or the thing on one side of a choice only, fails here.
TEST_F(ClaimsTable, WordsThatStateAFactRequireItsClause)
{
    const std::vector<std::pair<std::string, std::string>> carried = NamedCarriedThings();
    ASSERT_FALSE(carried.empty()) << "no scene's item list was read";
    int inHand = 0;
    std::set<const TFoundThingsWay*> waysMet;
    for (const TClaim& claim : mClaims) {
        // The arguments as the bytes 1, 2, ...
        const std::string text = mStrings.GetString(claim.label.c_str(), "\x01", "\x02", "\x03", "\x04", "\x05").CStr();
        for (const TInHandWords& words : FindInHandWords(text, carried, kThingsInOtherWords)) {
            if (const TFoundThingsWay* way = FoundThingsWay(claim.label, words)) {
                waysMet.insert(way);
                continue;
            }
            SCOPED_TRACE(claim.label + ": \"" + words.wording + "\" in \"" + words.sentence + "\"");
            ++inHand;
            EXPECT_FALSE(words.things.empty() && words.arguments.empty()) << "the words name no carried thing";
            for (const std::vector<std::string>& thing : words.things)
                EXPECT_TRUE(PutsInHand(*claim.parsed, thing)) << thing.front() << ": " << claim.condition;
            for (const int32_t argument : words.arguments)
                EXPECT_TRUE(PutsInHand(*claim.parsed, {}, argument)) << "%" << argument << ": " << claim.condition;
        }
    }
    EXPECT_GT(inHand, 0) << "no row's text says a thing is in hand";
    for (const TFoundThingsWay& way : kFoundThingsWays)
        EXPECT_TRUE(waysMet.contains(&way)) << way.label << " no longer says \"" << way.sentence << "\" in hand";
    for (const TWordsAndClause& fact : kWordsAndTheirClauses) {
        SCOPED_TRACE(fact.words);
        const std::regex clause(fact.clause);
        int rows = 0;
        for (const TClaim& claim : mClaims) {
            if (Text(claim.label).find(fact.words) == std::string::npos)
                continue;
            ++rows;
            const std::vector<std::string> parts = Conjuncts(claim.condition);
            EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                    [&](const std::string& part) { return std::regex_match(part, clause); }))
                << claim.label << ": " << claim.condition;
        }
        EXPECT_GT(rows, 0) << "no row's text says it";
    }
}

// The thing words of a thing in hand name, from small texts: a wording in
// any case, the name (or the list of names) nearest before it in its
// clause, after it, in a clause before; an argument; words of another form;
// a name inside a longer one; in a sentence that names nothing, the last
// of the sentence before, and nothing past a sentence's end.
TEST(InHandWords, NameTheThingTheirClauseNames)
{
    const std::vector<std::pair<std::string, std::string>> named = {
        {"ship_chairs", "Folding chairs"},
        {"ship_body", "Launch's hull"},
        {"gold_mask", "Gold mask"},
        {"feather_fan", "Feather fan"},
        {"pane", "Glass"},
        {"cutter", "Glass cutter"},
        {"ship_engine", "Engine"},
    };
    const std::vector<TThingInOtherWords> otherWords = {{"either piece", {"gold_mask", "feather_fan"}}};
    const struct {
        const char* text;
        std::vector<std::vector<std::string>> things;
        std::vector<int32_t> arguments;
    } cases[] = {
        {"You carry the folding chairs.", {{"ship_chairs"}}, {}},
        {"The launch's hull GOES WITH YOU, and the folding chairs stay.", {{"ship_body"}}, {}},
        {"Inside lies the gold mask, wrapped in cloth: you take it with you.", {{"gold_mask"}}, {}},
        {"This case waits for \x01, which you carry.", {}, {1}},
        {"Either piece is still with you.", {{"gold_mask", "feather_fan"}}, {}},
        {"The glass cutter is in your inventory.", {{"cutter"}}, {}},
        {"Nothing is in your bag. The glass cutter is sharp.", {}, {}},
        {"He wrote: \u201cKeep it.\u201d The feather fan goes into your inventory.", {{"feather_fan"}}, {}},
        {"The gold mask and the feather fan go with you.", {{"gold_mask"}, {"feather_fan"}}, {}},
        {"The launch takes her folding chairs before the engine you carry.", {{"ship_engine"}}, {}},
        {"The case waits for the gold mask. Take it from your inventory.", {{"gold_mask"}}, {}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.text);
        const std::vector<TInHandWords> found = FindInHandWords(one.text, named, otherWords);
        ASSERT_EQ(found.size(), 1u);
        std::vector<std::vector<std::string>> things = found[0].things;
        for (std::vector<std::string>& oneOf : things)
            std::sort(oneOf.begin(), oneOf.end());
        std::sort(things.begin(), things.end());
        std::vector<std::vector<std::string>> expected = one.things;
        for (std::vector<std::string>& oneOf : expected)
            std::sort(oneOf.begin(), oneOf.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(things, expected);
        EXPECT_EQ(found[0].arguments, one.arguments);
    }
    EXPECT_TRUE(FindInHandWords("Use the glass cutter on the pane.", named, otherWords).empty());
}

// A condition puts a thing in hand only by that thing's "carried" in
// every way it can hold.
TEST(InHandWords, PutInHandOnlyWhatEveryWayOfTheConditionCarries)
{
    const struct {
        const char* row;
        std::vector<std::string> oneOf;
        int32_t argument;
        bool putsInHand;
    } cases[] = {
        {"a carried(gold_mask)", {"gold_mask"}, 0, true},
        {"a carried(feather_fan)", {"gold_mask"}, 0, false},
        {"a (carried(gold_mask) or Key=1)", {"gold_mask"}, 0, false},
        {"a not carried(gold_mask)", {"gold_mask"}, 0, false},
        {"a Key=1 and (carried(gold_mask) or (Key=2 and carried(gold_mask)))", {"gold_mask"}, 0, true},
        {"a (carried(gold_mask) and Key=1) or carried(feather_fan)", {"gold_mask", "feather_fan"}, 0, true},
        {"a %1=piece_* carried(%1)", {}, 1, true},
        {"a %1=piece_* empty(10005 %1) and carried(gold_mask)", {}, 1, false},
        {"a %1=piece_* carried(%1)", {"gold_mask"}, 0, false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.row);
        std::vector<TClaim> claims;
        std::string error;
        ASSERT_TRUE(ParseClaimsTable(one.row, std::strlen(one.row), claims, error)) << error;
        EXPECT_EQ(PutsInHand(*claims[0].parsed, one.oneOf, one.argument), one.putsInHand);
    }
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

// The notes book's pages are exempt only while nothing writes them into the
// book: no script or game source names one.
TEST_F(ClaimsTable, NoSceneWritesAnUnwrittenNotesPage)
{
    for (const char* folder : {"assets/scripts", "game"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(TW_SOURCE_DIR) + "/" + folder)) {
            if (!entry.is_regular_file())
                continue;
            const std::string source = ReadSource(std::filesystem::relative(entry.path(), TW_SOURCE_DIR).string());
            for (const TFalseFriend& exemption : kFalseFriends) {
                if (exemption.why != kUnwrittenNotes)
                    continue;
                for (const char quote : {'"', '\''})
                    EXPECT_EQ(source.find(quote + std::string(exemption.label) + quote), std::string::npos)
                        << entry.path().string() << " writes " << exemption.label;
            }
        }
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
        std::vector<const TClaimCondition*> leaves;
        claim.parsed->Leaves(leaves);
        ExpectKnownNames(row, claim, leaves);
        ExpectArgumentsOfTheText(row, claim);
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
        {"a_label listdone(study)\n", "listdone( names no screen"},
        {"a_label inscene(10001)\n", "inscene(10001 names no thing"},
        {"a_label inscene(10001 ring\n", "inscene(10001 ring is not closed"},
        {"a_label card(and)\n", "card( names no label"},
        {"  Key=1\na_label Key=2\n", "line 1: carries on no row"},
        {"a_label Key=1\n  and\n", "line 1: a_label: the condition ends too soon"},
        {"a_label %1=piece_* carried(%2)\n", "%2 stands for no argument"},
        {"a_label carried(%1)\n", "%1 stands for no argument"},
        {"a_label %1=piece_* Key=1\n", "%1 names things the condition never speaks of"},
        {"a_label %1=piece_* %1=part_* carried(%1)\n", "%1 is named twice"},
        {"a_label %0=piece_* Key=1\n", "\"%0=piece_*\" names no argument's labels"},
        {"a_label %1=piece_* %1\n", "%1 is given no \"=THING\""},
        {"a_label %1=piece_* %1=\n", "%1 is given no thing after"},
        {"a_label listed(10001)\n", "listed(10001 names no thing"},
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

// The state every kind of condition reads, from fixed answers: keys A and
// B, the ring carried, the study's list done and the hall's entered, the
// lamp in the study, the mug on the tray and the weight on a pan, the card
// of the temple of earth.
struct TFixedState {
    const char* a;
    const char* b;
    bool ring;
    bool studyDone;
    bool lampInStudy;
    bool mugOnTray;
    bool weightOnPan;
    bool earthCard;

    TClaimState State() const
    {
        return TClaimState{
            .key = [this](const std::string& key) { return std::string(key == "A" ? a : b); },
            .carried = [this](const std::string& thing) { return ring && thing == "ring"; },
            .listDone = [this](int32_t screen) { return studyDone && screen == 10001; },
            .entered = [](int32_t screen) { return screen == 10002; },
            .inScene = [this](int32_t screen,
                              const std::string& thing) { return lampInStudy && screen == 10001 && thing == "lamp"; },
            .listed = [](int32_t, const std::string&) { return false; },
            .empty = [](int32_t, const std::string&) { return false; },
            .onTray = [this](const std::string& thing) { return mugOnTray && thing == "yellowmug"; },
            .onPan = [this](const std::string& thing) { return weightOnPan && thing == "weight"; },
            .card = [this](const std::string& label) { return earthCard && label == "map_earth_temple_title"; },
        };
    }
};

TEST(ClaimsTableReader, ReadsConditionsAndPlaces)
{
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
    ASSERT_EQ(claims.size(), 5u);
    EXPECT_EQ(claims[0].condition, "not A=1 and B=2 or carried(ring)");
    EXPECT_EQ(claims[0].place.Describe(), "bag on screen 10001");
    EXPECT_EQ(claims[1].place.Describe(), "the map's place of screen 10003");
    EXPECT_FALSE(claims[2].sendsSomewhere);
    EXPECT_EQ(claims[3].line, 5u);
    EXPECT_EQ(claims[3].place.Describe(), "lamp on screen 10001");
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

// A row whose words name things holds only if it holds for each thing
// named, in each combination of its arguments' things, and never when an
// argument names nothing.
TEST(ClaimsTableReader, HoldsForEveryThingTheWordsName)
{
    const char* table = "words_a  %1=piece_*  carried(%1) and not empty(10005 %1)\n"
                        "words_b  %1=part_* %2=tool_*  listed(10001 %2) or %1=hull\n";
    std::vector<TClaim> claims;
    std::string error;
    ASSERT_TRUE(ParseClaimsTable(table, std::strlen(table), claims, error)) << error;
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].argumentLabels, (std::vector<std::string>{"part_", "tool_"}));
    const TClaimState state{
        .key = [](const std::string&) { return std::string(); },
        .carried = [](const std::string& thing) { return thing == "ring" || thing == "lamp"; },
        .listDone = [](int32_t) { return false; },
        .entered = [](int32_t) { return false; },
        .inScene = [](int32_t, const std::string&) { return false; },
        .listed = [](int32_t screen, const std::string& thing) { return screen == 10001 && thing == "cup"; },
        .empty = [](int32_t screen, const std::string& thing) { return screen == 10005 && thing == "lamp"; },
        .onTray = [](const std::string&) { return false; },
        .onPan = [](const std::string&) { return false; },
        .card = [](const std::string&) { return false; },
    };
    using TNamed = std::vector<std::vector<std::string>>;
    const struct {
        size_t row;
        TNamed named;
        bool holds;
    } cases[] = {
        {0, {{"ring"}}, true},
        {0, {{"ring", "lamp"}}, false},
        {0, {{"mug"}}, false},
        {0, {{}}, false},
        {0, {}, false},
        {1, {{"hull"}, {"saw"}}, true},
        {1, {{"mast", "hull"}, {"cup"}}, true},
        {1, {{"mast"}, {"cup", "saw"}}, false},
        {1, {{"hull"}, {}}, false},
    };
    for (const auto& [row, named, holds] : cases) {
        std::string described;
        for (const auto& things : named)
            for (const std::string& thing : things)
                described += " " + thing;
        EXPECT_EQ(claims[row].Holds(state, named), holds) << claims[row].label << " of" << described;
    }
}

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
    const TClaimState state = PlayedClaimState();
    const std::vector<std::string>& names = SceneItemNames(10001);
    ASSERT_NE(std::find(names.begin(), names.end(), "keyring"), names.end());
    EXPECT_TRUE(SceneItemNames(99999).empty());
    EXPECT_FALSE(state.entered(10001));
    EXPECT_TRUE(state.inScene(10001, "keyring"));
    EXPECT_FALSE(state.inScene(10001, "crystal"));
    EXPECT_FALSE(state.listDone(10001));

    // The study held with its listed things found, the keys among them.
    auto study = std::make_unique<CGameScenario>();
    study->mId = 10001;
    for (const std::string& name : names) {
        study->mItems.push_back(std::make_unique<CGameItem>());
        CGameItem& item = *study->mItems.back();
        item.name = name.c_str();
        item.state = name == "keyring" || name == "diary" ? 3 : CGameItem::kStateUnlisted;
        item.notListed = item.state == CGameItem::kStateUnlisted;
    }
    study->mHuntTotal = 2;
    study->FindItem("keyring", -1)->picked = true;
    study->mFoundCount = 1;
    CItemListEntry diaryListed;
    diaryListed.name = "diary";
    study->mListEntries.push_back(diaryListed);
    EXPECT_FALSE(state.listed(10001, "diary")) << "a scene not held shows no list";
    Game().AddScenario(std::move(study));
    EXPECT_TRUE(state.listed(10001, "diary"));
    EXPECT_FALSE(state.listed(10001, "keyring"));
    EXPECT_TRUE(state.entered(10001));
    EXPECT_FALSE(state.inScene(10001, "keyring"));
    EXPECT_TRUE(state.inScene(10001, "diary"));
    EXPECT_FALSE(state.listDone(10001));
    CGameScenario* held = Game().FindLoadedScenario(10001);
    held->FindItem("diary", -1)->picked = true;
    EXPECT_FALSE(state.listDone(10001)) << "the diary's flight is not over";
    held->mFoundCount = 2;
    EXPECT_TRUE(state.listDone(10001));
    held->FindItem("diary", -1)->picked = false;
    // Dropped, the scene is told by its record, its items by the script.
    Game().DeleteScenario(10001);
    ASSERT_EQ(Game().FindLoadedScenario(10001), nullptr);
    EXPECT_TRUE(state.entered(10001));
    EXPECT_FALSE(state.inScene(10001, "keyring"));
    EXPECT_TRUE(state.inScene(10001, "diary"));
    EXPECT_FALSE(state.listDone(10001));

    // The Ixtlacoya room's show cases: empty in a scene not entered, then
    // one filled in the scene held.
    EXPECT_TRUE(state.empty(10005, "gold_mask"));
    EXPECT_FALSE(state.empty(10005, "armadillo"));
    auto room = std::make_unique<CGameScenario>();
    room->mId = 10005;
    for (const std::string& name : SceneItemNames(10005)) {
        room->mItems.push_back(std::make_unique<CGameItem>());
        room->mItems.back()->name = name.c_str();
        room->mItems.back()->state = name == "feather_fan" ? CGameItem::kStateBox : 1;
    }
    Game().AddScenario(std::move(room));
    EXPECT_FALSE(state.empty(10005, "gold_mask"));
    EXPECT_TRUE(state.empty(10005, "feather_fan"));

    auto mug = std::make_unique<CGameItem>();
    mug->name = "yellowmug";
    Game().AppendMiniInventoryItem(std::move(mug));
    EXPECT_TRUE(state.onTray("yellowmug"));
    EXPECT_FALSE(state.carried("yellowmug"));
    EXPECT_FALSE(state.onTray("weight"));
    TGameState::GetInstance()->SetState(ProgressKey::Muzeum_Scale_minigame_insert_items,
                                        "5|0|0|420.00|300.50|5|0|420.00|300.50;");
    EXPECT_TRUE(state.onPan("weight"));
    EXPECT_FALSE(state.onPan("yellowmug"));

    TGameState::GetInstance()->SetState(ProgressKey::ChapterID, "0");
    SwitchTo(ScreenId(EScreen::SiteMap));
    TWindow* map = FindInTopModal("museummap");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(state.card("map01_ferrand_title"));
    map->OnMouseMove(TPoint(450, 390));
    EXPECT_TRUE(state.card("map01_ferrand_title"));
    EXPECT_FALSE(state.card("map01_ixtlacoya_title"));
    EXPECT_EQ(state.key(ProgressKey::ChapterID), "0");
}

}  // namespace
