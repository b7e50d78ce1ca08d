// The game object's 26 script functions, called from the real window script
// as the screens call them: numbers truncated, a number given for a text
// taken as its text, missing arguments 0 or empty; a function called after
// the game object (or, for the profiles' functions, the profile manager) is
// gone does nothing and gives its result type's empty value.

#include <gtest/gtest.h>

#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "tests/game/shell/support/ShellFixture.h"

namespace {

// The base class runs the script text and reads globals back as text, so the tests compare
// strings: a missing result shows as "nil", an empty text as "", and the two can be told apart.
class ScriptFunctions : public ShellFixture {
protected:
    void SetUp() override { StartShell(); }

    // The call's first result, as Global shows it.
    std::string Call(const std::string& call)
    {
        // The global is cleared first, so that a result left by an earlier call is not taken for
        // this one's. The call stands on the right of an assignment to one name, so Lua keeps its
        // first result and drops the rest, and a function that returns nothing leaves nil.
        Run("gResult = nil; gResult = " + call);
        return Global("gResult");
    }
};

TEST_F(ScriptFunctions, AllTwentySixAreFunctions)
{
    for (const char* name : {"GetActualScreen",
                             "SetActualScreen",
                             "BackToLastScreen",
                             "AddTextNotesContent",
                             "AddImageNotesContent",
                             "AttachContent",
                             "SwapComixScreen",
                             "GetLastScreenStr",
                             "DeleteScenario",
                             "SwapScenarioByComix",
                             "CloseDialog",
                             "SwapMapScreen",
                             "IsReadLetter",
                             "InitPreferences",
                             "SwapSplashScreen",
                             "GetGameState",
                             "IsPreLoadInProgress",
                             "SetResumedActualScreenID",
                             "GetResumedActualScreenID",
                             "GetOldPlayer",
                             "SetOldPlayer",
                             "GetNewPlayer",
                             "SavePlayerData",
                             "SetBFlagEnterTheGame",
                             "GetBFlagEnterTheGame",
                             "QuitF4"}) {
        // Lua's type gives "nil" for a global nobody set, so a missing function fails its own row
        // under its name. The functions are not called here, so the order of the names is free.
        Run(std::string("gResult = type(") + name + ")");
        EXPECT_EQ(Global("gResult"), "function") << name;
    }
}

TEST_F(ScriptFunctions, ArgumentsAndResultsConvertAsScriptsExpect)
{
    struct Row {
        const char* call;
        const char* result;
    };
    // In order: each row sees what the rows before it did.
    const Row rows[] = {
        {"GetActualScreen()", "-1"},
        {"SetActualScreen(10001.9)", "scripts/profhause.lua"},
        {"GetActualScreen()", "10001"},
        {"SetActualScreen('10003')", "scripts/museumbackreception.lua"},
        {"GetLastScreenStr()", "scripts/profhause.lua"},
        {"BackToLastScreen()", "nil"},
        {"GetActualScreen()", "10001"},
        {"SetActualScreen()", ""},
        {"GetActualScreen()", "0"},
        {"InitPreferences()", "nil"},
        {"GetActualScreen()", "-1"},
        {"GetGameState('ChapterID')", "0"},
        {"GetGameState(12)", ""},
        {"GetGameState()", ""},
        {"IsReadLetter()", "false"},
        {"IsReadLetter()", "true"},
        {"GetGameState('StartingLetter')", "1"},
        {"IsPreLoadInProgress()", "false"},
        {"SetResumedActualScreenID(-20001.7)", "nil"},
        {"GetResumedActualScreenID()", "-20001"},
        {"GetOldPlayer()", ""},
        {"GetNewPlayer()", ""},
        {"CreateNewUser('Ann')", "nil"},
        {"GetNewPlayer()", "Ann"},
        {"GetOldPlayer()", ""},
        {"SetOldPlayer()", "nil"},
        {"GetOldPlayer()", "Ann"},
        {"GetBFlagEnterTheGame()", "false"},
        {"SetBFlagEnterTheGame()", "nil"},
        {"GetBFlagEnterTheGame()", "true"},
    };
    // Truncation is towards zero: 10001.9 becomes 10001, and -20001.7 becomes -20001, where
    // rounding down would give -20002. SetActualScreen() takes 0, which has no script, so its
    // result is empty. The first IsReadLetter answers false and leaves StartingLetter at 1, so the
    // second answers true. Moving a row changes what the later ones must expect.
    for (const Row& row : rows)
        EXPECT_EQ(Call(row.call), row.result) << row.call;
    // The flag is read on both sides of the call, so it is QuitF4 that sets it and none of the
    // rows above.
    EXPECT_FALSE(Game().IsQuitWithoutSaving());
    Run("QuitF4()");
    EXPECT_TRUE(Game().IsQuitWithoutSaving());
    Run("AddTextNotesContent('letter', 'missing_label'); AttachContent('letter', 7)");
    // The count stays at one because AttachContent, given the same name, adds no second entry. The
    // check is an ASSERT since the next line reads through entry 0.
    ASSERT_EQ(Game().GetNotesCount(), 1);
    EXPECT_EQ(Game().GetNotesEntry(0)->name, TString("letter"));
}

TEST_F(ScriptFunctions, AfterTheGameObjectIsGoneTheyDoNothing)
{
    // The functions remain in the script after this, so each can still be called. The four calls
    // cover the four kinds of empty value: 0 for a number, "" for a text, false for a flag, nil
    // for no result.
    DestroyGameMain();
    EXPECT_EQ(Call("GetActualScreen()"), "0");
    EXPECT_EQ(Call("SetActualScreen(10001)"), "");
    EXPECT_EQ(Call("IsReadLetter()"), "false");
    EXPECT_EQ(Call("QuitF4()"), "nil");
}

TEST_F(ScriptFunctions, AfterTheProfileManagerIsGoneItsFunctionsDoNothing)
{
    // Only the profile manager goes here; the test leaves the game object alone, unlike the one
    // above.
    DestroyProfileManager();
    EXPECT_EQ(Call("CreateNewUser('Ann')"), "nil");
    EXPECT_EQ(Call("SetCurrentUser(0)"), "nil");
    EXPECT_EQ(Call("DeleteUser()"), "nil");
    EXPECT_EQ(Call("GetPlayerCurrScreen()"), "0");
    EXPECT_EQ(Call("ToggleSoundMute()"), "nil");
}

}  // namespace
