// The game played by a player that follows no script of the story (see
// support/StoryFreePlayer), in other orders and walking away at the moments
// of play, to the end of a chapter or of the game: no order and no
// interruption may leave a player stuck or lose what they found.
//
// `make test` plays a sample: two orders of each chapter, and each way of
// walking away over a chapter. With TW_EXPLORE=full in the environment the
// cases are the whole game from a new player, in many orders and walking
// away at every moment it meets (`make explore` runs them side by side and
// sums them up).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/assets/support/StoryFreePlayer.h"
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
};

void PrintTo(const TExploration& exploration, std::ostream* out) { *out << exploration.name; }

// Every moment met is walked away from once in `kShares` runs of each way.
constexpr uint32_t kShares = 6;
constexpr uint32_t kFullOrders = 10;

const char* WayName(EWalkAway way)
{
    switch (way) {
    case EWalkAway::ByTheMap:
        return "ByTheMap";
    case EWalkAway::ByTheMenu:
        return "ByTheMenu";
    case EWalkAway::ByClosing:
        return "ByClosing";
    case EWalkAway::None:
        break;
    }
    return "";
}

// The chapters' ends the sample plays to: the museum done, the boat built,
// the end screen.
const TPlayGoal kMuseumDone{"MuseumFinished"};
const TPlayGoal kBoatBuilt{"VillageLandingStageFinished"};
const TPlayGoal kTheEnd{};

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
            cases.push_back({std::string(chapter.name) + "InOrder" + std::to_string(seed), chapter.start, chapter.goal,
                             seed, {}});
    // Each way over a chapter, walking away at every other moment.
    cases.push_back({"ChapterOneWalkingAwayByClosing", EStart::ChapterOne, kMuseumDone, 3, {EWalkAway::ByClosing, 2, 0}});
    cases.push_back({"ChapterTwoWalkingAwayByTheMenu", EStart::ChapterTwo, kBoatBuilt, 3, {EWalkAway::ByTheMenu, 2, 1}});
    cases.push_back({"ChapterThreeWalkingAwayByTheMap", EStart::ChapterThree, kTheEnd, 3, {EWalkAway::ByTheMap, 2, 0}});
    return cases;
}

std::vector<TExploration> FullCases()
{
    std::vector<TExploration> cases;
    for (uint32_t seed = 1; seed <= kFullOrders; ++seed)
        cases.push_back({"WholeGameInOrder" + std::to_string(seed), EStart::NewPlayer, kTheEnd, seed, {}});
    for (EWalkAway way : {EWalkAway::ByTheMap, EWalkAway::ByTheMenu, EWalkAway::ByClosing})
        for (uint32_t share = 0; share < kShares; ++share)
            cases.push_back({std::string("WholeGameWalkingAway") + WayName(way) + std::to_string(share),
                             EStart::NewPlayer, kTheEnd, 100 + share, {way, kShares, share}});
    return cases;
}

std::vector<TExploration> Cases()
{
    const char* explore = std::getenv("TW_EXPLORE");
    return explore && std::strcmp(explore, "full") == 0 ? FullCases() : SampleCases();
}

class Explorer : public StoryFreePlayer, public ::testing::WithParamInterface<TExploration> {
protected:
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
    PlayTo(exploration.goal, exploration.seed, exploration.walkAways);
    // What `make explore` sums up.
    std::printf("walked away %d times\n", WalkedAway());
    EXPECT_EQ(LoggedProblems(), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Plays, Explorer, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TExploration>& info) { return info.param.name; });

}  // namespace
