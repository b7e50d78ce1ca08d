// A new game: "InitPreferences" gives the progress keys of the data file
// their start values and registers each once, in order, for the saved game;
// it empties the scenarios and leaves other game-state values alone.

#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/runtime/GameState.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

class ProgressKeys : public ShellFixture {
protected:
    void SetUp() override { StartShell(); }
};

TEST_F(ProgressKeys, ANewGameRegistersEveryKeyOnceWithItsStartValue)
{
    TGameState& state = *TGameState::GetInstance();
    state.SetState("MuseumFinished", "1");
    state.SetState("NotAProgressKey", "kept");
    auto scenario = std::make_unique<CGameScenario>();
    scenario->mId = 10001;
    Game().AddScenario(std::move(scenario));
    Game().SetActualScreen(10001);

    Run("InitPreferences(); InitPreferences()");

    const std::vector<TString>& saved = Profiles().GetSavedKeys();
    ASSERT_EQ(saved.size(), std::size(kProgressKeys));
    for (size_t i = 0; i < saved.size(); ++i) {
        const TProgressKey& key = kProgressKeys[i];
        EXPECT_EQ(saved[i], TString(key.name)) << i;
        EXPECT_EQ(state.GetState(key.name), key.text ? TString() : TString::Format("%d", key.start)) << key.name;
    }
    EXPECT_EQ(state.GetState("ChapterID"), TString("0"));
    EXPECT_EQ(state.GetState("MuseumFinished"), TString("0"));
    EXPECT_EQ(state.GetState("Earth_temple_door_insert_items"), TString(""));
    EXPECT_EQ(state.GetState("Card_puzzle_minigame_start_indx"), TString("-1"));
    EXPECT_EQ(saved.front(), TString("ChapterID"));
    EXPECT_EQ(saved[125], TString("MainTempleDoorTuzInserted"));
    EXPECT_EQ(state.GetState("NotAProgressKey"), TString("kept"));
    EXPECT_EQ(Game().GetScenarioCount(), 0u);
    EXPECT_EQ(Game().GetActualScreen(), -1);
}

}  // namespace
