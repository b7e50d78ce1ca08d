// Random histories of a players' folder (players made in every letter case,
// in other scripts and at the length limit, saves, deletes, copies of games
// under other names, another home's games, games of an earlier layout, the
// list or its copy removed, damaged, twinned or put back from an earlier
// moment, the players' memory removed, kills at every file step, starts in a
// row), played through the game's start; after every start: no whole game
// removed or changed but by its player's own save or delete, no player led
// to a game without their name and mark, nor to a copy beside the game
// their last save wrote, nor to one of two games of their name that nothing
// tells apart, no name nor file twice in the list, no deleted player back,
// every player who starts anew and every game kept unplaced told (and told
// again only when it changed), a second start in a row writing nothing and
// telling nothing, and the boxes true. RapidCheck makes the histories from a
// fixed seed (RC_PARAMS overrides it) and shrinks a broken one to its
// shortest; each history found broken so far is a row of the table below.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include "core/files/VirtualFiles.h"
#include "tests/game/shell/support/PlayerHistory.h"
#include "tests/game/shell/support/ShellFixture.h"

// A broken history is shown step by step.
void showValue(const THistoryStep& step, std::ostream& out) { out << ShowStep(step); }

namespace {

using EKind = THistoryStep::EKind;

class PlayerHistories : public ShellFixture {
protected:
    void SetUp() override
    {
        StartShell();
        DestroyProfileManager();
    }

    std::string Play(const std::vector<THistoryStep>& steps)
    {
        TPlayerHistory history(GetUserDataFolder().CStr(), host.Files());
        const std::string broken = history.Play(steps);
        starts += history.Starts();
        return broken;
    }

    int starts = 0;
};

rc::Gen<THistoryStep> Steps()
{
    // The player's own steps and starts most often; a kill in one step of
    // seven, after any count of changes up to a step's last.
    const rc::Gen<EKind> kinds = rc::gen::weightedElement<EKind>({
        {6, EKind::NewPlayer},
        {3, EKind::Choose},
        {5, EKind::Save},
        {3, EKind::Delete},
        {2, EKind::CopyGame},
        {2, EKind::ForeignGame},
        {2, EKind::EarlierGame},
        {1, EKind::RemoveList},
        {1, EKind::RemoveCopy},
        {1, EKind::RemoveMemory},
        {1, EKind::DamageList},
        {2, EKind::TwinList},
        {2, EKind::PutBackList},
        {4, EKind::Start},
        {2, EKind::Kill},
    });
    const rc::Gen<uint8_t> kills =
        rc::gen::weightedOneOf<uint8_t>({{6, rc::gen::just<uint8_t>(0)}, {1, rc::gen::inRange<uint8_t>(1, 13)}});
    return rc::gen::apply(
        [](EKind kind, uint8_t which, uint8_t killAfter) {
            return THistoryStep{kind, which, killAfter};
        },
        kinds, rc::gen::arbitrary<uint8_t>(), kills);
}

// What lies in the folder before the game first starts there: another
// home's games and an earlier layout's, of a few names so that two share one.
rc::Gen<std::vector<THistoryStep>> FolderBeforeTheFirstStart()
{
    return rc::gen::container<std::vector<THistoryStep>>(rc::gen::apply(
        [](EKind kind, uint8_t which) {
            return THistoryStep{kind, which, 0};
        },
        rc::gen::element(EKind::ForeignGame, EKind::EarlierGame), rc::gen::inRange<uint8_t>(0, 4)));
}

TEST_F(PlayerHistories, EveryStartOfARandomHistoryKeepsWhatMustHold)
{
    // A fixed seed and a few seconds in the test run; a longer run sets
    // RC_PARAMS itself.
    setenv("RC_PARAMS", "seed=20261217 max_success=30 max_size=40 verbose_progress=0", 0);
    int histories = 0, broken = 0;
    const bool held = rc::check("every start of a players' folder's history", [&] {
        auto steps = *FolderBeforeTheFirstStart();
        const auto played = *rc::gen::container<std::vector<THistoryStep>>(Steps());
        steps.insert(steps.end(), played.begin(), played.end());
        ++histories;
        const std::string found = Play(steps);
        if (!found.empty())
            ++broken;
        RC_ASSERT(found == "");
    });
    std::printf("players' folder: %d histories, %d starts: %d broken\n", histories, starts, broken);
    EXPECT_TRUE(held);
}

// The histories found broken, each as it was shrunk.
TEST_F(PlayerHistories, HistoriesFoundBrokenHoldNow)
{
    const struct {
        const char* name;
        std::vector<THistoryStep> steps;
    } cases[] = {
        {"two starts in a row", {{EKind::NewPlayer, 0, 0}, {EKind::Start, 0, 0}, {EKind::Start, 0, 0}}},
        {"a start after a kill, then a start after a close",
         {{EKind::Delete, 0, 0}, {EKind::NewPlayer, 0, 0}, {EKind::Kill, 0, 0}}},
        {"a delete, then the list of before it put back",
         {{EKind::Choose, 0, 0}, {EKind::NewPlayer, 0, 0}, {EKind::Delete, 0, 0}, {EKind::PutBackList, 0, 0}}},
        {"another home's game beside a game of an earlier layout",
         {{EKind::EarlierGame, 1, 0}, {EKind::Choose, 0, 0}, {EKind::ForeignGame, 0, 0}}},
        {"another home's game of a name made twice",
         {{EKind::Save, 0, 0},
          {EKind::NewPlayer, 1, 0},
          {EKind::ForeignGame, 1, 0},
          {EKind::Choose, 0, 0},
          {EKind::NewPlayer, 1, 0}}},
        {"a player who never saved deleted and made again, then a kill",
         {{EKind::Kill, 0, 0},
          {EKind::NewPlayer, 2, 0},
          {EKind::Save, 0, 1},
          {EKind::Save, 0, 0},
          {EKind::Delete, 0, 0},
          {EKind::NewPlayer, 2, 0},
          {EKind::NewPlayer, 0, 1}}},
        {"thirteen games of one name before the first start",
         {{EKind::ForeignGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::ForeignGame, 0, 0},
          {EKind::ForeignGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::EarlierGame, 0, 0},
          {EKind::ForeignGame, 0, 0},
          {EKind::EarlierGame, 0, 0}}},
        {"a player of an earlier layout's game deleted, killed on the way",
         {{EKind::EarlierGame, 1, 0}, {EKind::NewPlayer, 0, 0}, {EKind::Delete, 0, 4}}},
        {"a copy of another home's game",
         {{EKind::CopyGame, 252, 0}, {EKind::ForeignGame, 79, 0}, {EKind::CopyGame, 79, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.steps), "");
    }
}

}  // namespace
