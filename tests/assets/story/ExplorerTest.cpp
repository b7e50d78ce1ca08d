// The game played by a player that follows no script of the story (see
// support/StoryFreePlayer), in other orders and walking away at the moments
// of play, to the end of a chapter or of the game: no order and no
// interruption may leave a player stuck or lose what they found.
//
// `make test` plays a sample: two orders of each chapter, each way of
// walking away over a chapter, the study's list left for last with the
// museum's back hall entered with nothing in hand, and a sample of the
// moments of the torn letter's ending. With TW_EXPLORE=full in the
// environment the cases are the whole game from a new player, in many
// orders, walking away at every moment it meets, and with help turned off
// by a help box's tick and on again, the Hint pressed wherever it shows the
// help; and the back hall entered with nothing in hand; with
// TW_EXPLORE_TASKS naming a file of tasks too, an order for each task that
// leaves it for last, over the part of the story it lies in, seeded as the
// file says; with TW_EXPLORE_CHANGES naming a file of the same lines, an
// order for each task that changes the game (a thing used, a puzzle
// solved) that walks away at every moment of its change (see
// support/MomentsOfChangePlayer). `make explore` runs them side by side and
// sums them up, taking the tasks from what the other orders did. Each run
// prints a line "task PART TASK" for every task whose step led on.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/assets/story/support/MomentsOfChangePlayer.h"
#include "tests/assets/support/StoryStages.h"

namespace {

// Where a case begins: a chapter's first stage, or a new player.
enum class EStart { NewPlayer, ChapterOne, ChapterTwo, ChapterThree };

struct TExploration {
    std::string name;
    EStart start;
    TPlayGoal goal;
    uint32_t seed;
    TWalkAways walkAways;
    std::vector<std::string> lastTasks = {};
    // The task whose change is walked away from at one in `every` of its
    // moments.
    std::string change = "";
    uint32_t every = 1;
    // The rows of the claims table whose texts the order is there to show.
    std::vector<std::string> shows = {};
    // How the order plays with the help box.
    THelpPlay help = {};
};

void PrintTo(const TExploration& exploration, std::ostream* out) { *out << exploration.name; }

// Every moment met is walked away from once in `kShares` runs of each way.
constexpr uint32_t kShares = 6;
constexpr uint32_t kFullOrders = 10;

// The chapters' ends the sample plays to: the museum done, the boat built,
// the end screen.
const TPlayGoal kMuseumDone{"MuseumFinished"};
const TPlayGoal kBoatBuilt{"VillageLandingStageFinished"};
const TPlayGoal kTheEnd{};

// The parts of the story an order that leaves a task for last plays, each
// from its first stage to the first stage of the next: the town to the
// flight abroad, the library and the village to the camp searched, the
// temples to the end.
struct TStoryPart {
    const char* name;
    EStart start;
    TPlayGoal goal;
};

const TStoryPart kStoryParts[] = {{"ChapterOne", EStart::ChapterOne, {"ChapterID"}},
                                  {"ChapterTwo", EStart::ChapterTwo, {"ResearchAreaFinished"}},
                                  {"ChapterThree", EStart::ChapterThree, kTheEnd}};

// The part of the story the game is in.
const TStoryPart& StoryPartNow(const std::string& chapter, const std::string& campSearched)
{
    if (chapter.empty() || chapter == "0")
        return kStoryParts[0];
    return campSearched == "1" ? kStoryParts[2] : kStoryParts[1];
}

const TStoryPart* FindStoryPart(const std::string& name)
{
    for (const TStoryPart& part : kStoryParts)
        if (name == part.name)
            return &part;
    return nullptr;
}

// A case's name of the task: its letters and digits, the rest '_'.
std::string TaskName(const std::string& task)
{
    std::string name = task;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

TExploration LeavingForLast(const TStoryPart& part, uint32_t seed, const std::string& task)
{
    return {std::string(part.name) + "LeavingForLast" + std::to_string(seed) + "_" + TaskName(task),
            part.start,
            part.goal,
            seed,
            {},
            {task}};
}

// The museum's back hall entered with nothing in hand, its door opening by
// itself: the study's list, which gives the keys, left for last, the
// study's plan leads there once the safe and the bag are done (in these
// seeds' shuffles before the slip back to the town), and the keys found
// after the museum's story are told not needed there; with the bag left for
// last too, the study is done before the museum, and the keys carried back
// to the hall's door are told so there.
std::vector<TExploration> TheBackHallWithNothingInHand()
{
    TExploration studyLast = LeavingForLast(kStoryParts[0], 2, HuntTask(10001));
    studyLast.name = "ChapterOneBackHallWithNothingInHand";
    studyLast.shows = {"map01_back_hall_door", "sc10002_list_unlocked", "sc10001_diary_text_museum_entered_keys_unused",
                       "sc10001_hunt_done_museum_done_keys_unused"};
    TExploration bagLast = LeavingForLast(kStoryParts[0], 4, HuntTask(10001));
    bagLast.name = "ChapterOneBackHallWithNothingInHandBagLast";
    bagLast.lastTasks.push_back(WayTask("bag", 10001));
    bagLast.shows = {"map01_back_hall_door", "sc10002_list_unlocked", "sc10001_diary_text_museum_entered_keys_unused",
                     "sc10001_hunt_done_museum_open_keys_unused", "sc10002_door_unlocked_keys_carried"};
    return {studyLast, bagLast};
}

TExploration AtEveryMomentOf(const TStoryPart& part, uint32_t seed, const std::string& task, uint32_t every = 1)
{
    return {std::string(part.name) + "EveryMoment" + std::to_string(seed) + "_" + TaskName(task),
            part.start,
            part.goal,
            seed,
            {},
            {},
            task,
            every};
}

std::vector<TExploration> SampleCases()
{
    std::vector<TExploration> cases;
    const struct {
        const char* name;
        EStart start;
        TPlayGoal goal;
    } chapters[] = {{"ChapterOne", EStart::ChapterOne, kMuseumDone},
                    {"ChapterTwo", EStart::ChapterTwo, kBoatBuilt},
                    {"ChapterThree", EStart::ChapterThree, kTheEnd}};
    for (const auto& chapter : chapters)
        for (uint32_t seed : {1u, 2u})
            cases.push_back(
                {std::string(chapter.name) + "InOrder" + std::to_string(seed), chapter.start, chapter.goal, seed, {}});
    // Each way over a chapter, walking away at every other moment.
    cases.push_back(
        {"ChapterOneWalkingAwayByClosing", EStart::ChapterOne, kMuseumDone, 3, {EWalkAway::ByClosing, 2, 0}});
    cases.push_back(
        {"ChapterTwoWalkingAwayByTheMenu", EStart::ChapterTwo, kBoatBuilt, 3, {EWalkAway::ByTheMenu, 2, 1}});
    cases.push_back({"ChapterThreeWalkingAwayByTheMap", EStart::ChapterThree, kTheEnd, 3, {EWalkAway::ByTheMap, 2, 0}});
    // The museum played through before the study's list is done, its back
    // hall entered with nothing in hand.
    for (const TExploration& order : TheBackHallWithNothingInHand())
        cases.push_back(order);
    // The torn letter's ending, from its last scrap laid until the study
    // shows, walked away from at one moment in five.
    cases.push_back(AtEveryMomentOf(kStoryParts[0], 1, PuzzleTask(20002), 5));
    return cases;
}

// One order for each line of the file, "PART SEED TASK", made by the maker.
void AddOrdersOfTasks(std::vector<TExploration>& cases, const char* file,
                      TExploration (*make)(const TStoryPart&, uint32_t, const std::string&))
{
    std::ifstream tasks(file);
    std::string partName, task;
    uint32_t seed = 0;
    while (tasks >> partName >> seed && std::getline(tasks >> std::ws, task))
        if (const TStoryPart* part = FindStoryPart(partName))
            cases.push_back(make(*part, seed, task));
}

// Help turned off by the tick of the first help box, the Hint pressed
// wherever it shows the help again, and help turned on again by the tick of
// the box the Hint brings that many times: in the study (at its bag's
// lock), or later in the museum.
std::vector<TExploration> HelpOffAndOnAgain()
{
    TExploration inTheStudy{"WholeGameHelpOffAndOnInTheStudy", EStart::NewPlayer, kTheEnd, 11, {}};
    inTheStudy.help = {true, true, 2};
    TExploration late{"WholeGameHelpOffAndOnLate", EStart::NewPlayer, kTheEnd, 12, {}};
    late.help = {true, true, 4};
    return {inTheStudy, late};
}

std::vector<TExploration> FullCases()
{
    std::vector<TExploration> cases;
    for (uint32_t seed = 1; seed <= kFullOrders; ++seed)
        cases.push_back({"WholeGameInOrder" + std::to_string(seed), EStart::NewPlayer, kTheEnd, seed, {}});
    for (const TExploration& order : HelpOffAndOnAgain())
        cases.push_back(order);
    for (EWalkAway way : {EWalkAway::ByTheMap, EWalkAway::ByTheMenu, EWalkAway::ByClosing})
        for (uint32_t share = 0; share < kShares; ++share)
            cases.push_back({std::string("WholeGameWalkingAway") + WalkAwayName(way) + std::to_string(share),
                             EStart::NewPlayer,
                             kTheEnd,
                             100 + share,
                             {way, kShares, share}});
    for (const TExploration& order : TheBackHallWithNothingInHand())
        cases.push_back(order);
    if (const char* tasks = std::getenv("TW_EXPLORE_TASKS"))
        AddOrdersOfTasks(cases, tasks, &LeavingForLast);
    if (const char* changes = std::getenv("TW_EXPLORE_CHANGES"))
        AddOrdersOfTasks(cases, changes, [](const TStoryPart& part, uint32_t seed, const std::string& task) {
            return AtEveryMomentOf(part, seed, task);
        });
    return cases;
}

std::vector<TExploration> Cases()
{
    const char* explore = std::getenv("TW_EXPLORE");
    return explore && std::strcmp(explore, "full") == 0 ? FullCases() : SampleCases();
}

class Explorer : public MomentsOfChangePlayer, public ::testing::WithParamInterface<TExploration> {
protected:
    std::string StoryPart() override
    {
        return StoryPartNow(GameState("ChapterID"), GameState("ResearchAreaFinished")).name;
    }

    void Start(EStart start)
    {
        switch (start) {
        case EStart::NewPlayer:
            StartNewGame("Explorer");
            break;
        case EStart::ChapterOne:
            StartFrom(kTheStoryRead);
            break;
        case EStart::ChapterTwo:
            StartFrom(kTheMuseumDone);
            break;
        case EStart::ChapterThree:
            StartFrom(kTheCampDone);
            break;
        }
    }
};

TEST_P(Explorer, ReachesTheEnd)
{
    const TExploration& exploration = GetParam();
    Start(exploration.start);
    ASSERT_FALSE(HasFatalFailure());
    if (!exploration.change.empty()) {
        WalkAwayThroughTheChange(exploration.goal, exploration.seed, exploration.change, exploration.every);
    } else {
        PlayWithTheHelp(exploration.help);
        PlayTo(exploration.goal, exploration.seed, exploration.walkAways, exploration.lastTasks);
        // What `make explore` sums up.
        std::printf("walked away %d times\n", WalkedAway());
    }
    for (const std::string& label : exploration.shows)
        EXPECT_TRUE(Showed(label)) << "the order never showed " << label;
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Plays, Explorer, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TExploration>& info) { return info.param.name; });

}  // namespace
