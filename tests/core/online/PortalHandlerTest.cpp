// The portal handler on a fake host and clock: which commands the game's
// states send, when the game holds for the host, the play clock, the held
// time, the mute rule and the host's codes.

#include "tests/core/online/support/PortalFixture.h"

#include <algorithm>

namespace {

using Commands = std::vector<std::string>;
// The frame the tests let the host send to end a hold. Its second field is the 5 that Code(5) also
// uses to end one.
const THostFrame kResume{0x400, 5, 0};

// Builds the expected broadcast text. The time is in whole seconds of play, so 5000 ms after the
// start of the game is written as 5.
std::string Score(const char* score, const char* time)
{
    return std::string("ScoreBroadcast(\"<game><score>") + score + "</score><time>" + time + "</time></game>\")";
}

class PortalHandler : public PortalFixture {};

TEST_F(PortalHandler, ScoreBroadcastsAreThrottledToOnePerFiveSecondsAlsoAcrossTheWrap)
{
    // The second start lies 4096 ms before a 32-bit millisecond clock wraps to zero, so the first
    // 4999 ms step already crosses the wrap. A plain comparison of the two times would go wrong
    // there, while their unsigned difference stays right.
    for (uint32_t start : {100000u, 0xFFFFF000u}) {
        // The game state and the handler's static state outlive a round. Without both resets the
        // second start would inherit the throttle and play time of the first.
        TGameState::DestroyInstance();
        TMsnZylomHandler::ResetState();
        host.ClearRecords();
        clock.SetTime(start);
        Create(true, false);
        Set("score", "5");  // not in play yet
        Code(7);
        Set("score", "10");
        clock.Advance(4999);
        Set("score", "20");
        clock.Advance(1);
        Set("score", "30");
        clock.Advance(4999);
        Set("score", "40");
        // Score 10 goes out at once, 20 comes after 4999 ms and is dropped, 30 comes at exactly
        // 5000 ms and is sent, and 40 again falls 1 ms short. A dropped score is not sent later:
        // 20 never appears.
        EXPECT_EQ(TakeCommands(), (Commands{Score("10", "0"), Score("30", "5")})) << start;
    }
}

TEST_F(PortalHandler, BreakpointsCountFromEachGameStartAndHoldUntilResumed)
{
    Create(true, false);
    // Prepares a resume frame as the answer to GameBreak. It takes effect when Deliver runs, which
    // is why the game is still held just after the state is set.
    host.AnswerCommand("GameBreak", {kResume});
    Code(7);
    for (int i = 0; i < 2; ++i) {
        Set("breaknow", "1");
        EXPECT_TRUE(Held());
        Deliver();
        EXPECT_FALSE(Held());
    }
    // A new game start sets the breakpoint count back, so the third break is numbered 1 again and
    // not 3.
    Code(7);
    Set("breaknow", "1");
    EXPECT_EQ(TakeCommands(), (Commands{"GameBreak(\"<data><breakpoint>1</breakpoint></data>\")",
                                        "GameBreak(\"<data><breakpoint>2</breakpoint></data>\")",
                                        "GameBreak(\"<data><breakpoint>1</breakpoint></data>\")"}));
}

TEST_F(PortalHandler, MsnGameOverSubmitsTheScoreEndsTheGameAndHoldsUntilTheHostResumes)
{
    Create(true, false);
    Code(7);
    Set("score", "1234");
    clock.Advance(61500);
    // Drops what the start and the score have sent so far, so that the lists compared below hold
    // just what the end of the game causes.
    TakeCommands();
    link.calls.clear();

    Set("gameover", "1");
    // The score must be submitted before the game is ended. 61500 ms of play are cut to 61
    // seconds.
    EXPECT_EQ(TakeCommands(), (Commands{"ScoreSubmit(\"<game><score>1234</score><time>61</time></game>\")",
                                        "GameEnd(\"<gamedata></gamedata>\")"}));
    EXPECT_TRUE(Held());
    clock.Advance(10000);
    EXPECT_TRUE(Held());
    EXPECT_EQ(TMsnZylomHandler::GetPausedTime(), 0u);  // a hold counts once it ended
    host.Send(kResume);
    Deliver();
    EXPECT_FALSE(Held());
    EXPECT_EQ(TMsnZylomHandler::GetPausedTime(), 10000u);
    // One hold and one restore: the two calls must stay paired, however often Held is asked in
    // between.
    EXPECT_EQ(link.calls, (Commands{"hold", "restore"}));
}

TEST_F(PortalHandler, ZylomNeverHoldsSendsPauseChangesAndSubmitsTheLevel)
{
    Create(false, true);
    Code(7);
    // The order matters: the mode, level and sublevel come before the end of the game. Pause is
    // set to 1 twice in a row, and the repeat must send nothing because the state did not change.
    const char* states[][2] = {{"gamemode", "arcade"}, {"level", "3"},  {"sublevel", "2"},
                               {"pause", "1"},         {"pause", "1"},  {"pause", "0"},
                               {"breaknow", "1"},      {"score", "77"}, {"gameover", "1"}};
    for (auto [name, value] : states) {
        Set(name, value);
        EXPECT_FALSE(Held()) << name;
    }
    // Level and sublevel send no command of their own but come back inside ScoreSubmit. The times
    // are 0 because the clock is never advanced here.
    EXPECT_EQ(TakeCommands(),
              (Commands{"GameReady(\"<data><mode>arcade</mode></data>\")", "GamePause(\"<data>true</data>\")",
                        "GamePause(\"<data>false</data>\")", "GameBreak(\"<data><breakpoint>1</breakpoint></data>\")",
                        Score("77", "0"),
                        "ScoreSubmit(\"<game><score>77</score><time>0</time><level>3</level><sublevel>2</sublevel>"
                        "</game>\")",
                        "GameEnd(\"<gamedata></gamedata>\")"}));
}

TEST_F(PortalHandler, MsnPauseSendsNothingButStopsThePlayClockAndMutes)
{
    Create(true, false);
    Code(7);
    clock.Advance(2000);
    Set("pause", "1");
    EXPECT_EQ(volume.volume, 0.0f);
    clock.Advance(5000);
    Set("pause", "0");
    // The volume from before the pause comes back, not full volume.
    EXPECT_EQ(volume.volume, 0.75f);
    clock.Advance(1000);
    TakeCommands();
    Set("gameover", "1");
    // Play ran for 2000 ms before the pause and 1000 ms after it. The 5000 ms between them are
    // left out, which gives 3 seconds.
    EXPECT_EQ(TakeCommands().front(), "ScoreSubmit(\"<game><score>0</score><time>3</time></game>\")");
}

TEST_F(PortalHandler, LoadAndSessionReadyAreSentOnceAndOnlyBeforeReady)
{
    Create(true, false);
    host.AnswerCommand("", {kResume});
    // Each state is set twice, but the expected list has each command once. Deliver runs after
    // each state so that a hold can end before the next one is set.
    for (const char* name : {"loadbroadcast", "sessionready", "loadbroadcast", "sessionready"}) {
        Set(name, "0");
        Deliver();
    }
    EXPECT_EQ(TakeCommands(), (Commands{"LoadBroadcast(\"<data><percentcomplete>100</percentcomplete></data>\")",
                                        "SessionReady(\"<data></data>\")"}));
    EXPECT_FALSE(Held());
}

TEST_F(PortalHandler, SystemModeNamesThePortal)
{
    // One row gives the portals switched on, the command line, and the answer expected for
    // "systemmode". MSN wins over Zylom, and Zylom over AOL. AOL needs its switch on the command
    // line as well: without it the stored text is returned.
    struct Case {
        bool msn, zylom, aol;
        const char* commandLine;
        const char* answer;
    };
    const Case cases[] = {
        {true, false, false, "game -msn", "msn"},       {true, false, true, "game -msn -aol", "aol"},
        {true, true, false, "game -msn -zylom", "msn"}, {false, true, true, "game -zylom -aol", "zylom"},
        {false, false, true, "game -aol", "aol"},       {false, false, true, "game", "stored"},
        // Inside another option's value it is no switch.
        {true, false, false, "game -msn -wd=/games/-aol \"-host=/bin/x -aol\"", "msn"},
    };
    for (const Case& c : cases) {
        TGameState::DestroyInstance();
        TMsnZylomHandler::ResetState();
        Create(c.msn, c.zylom, c.aol);
        Set("systemmode", "stored");
        Set("cmdline", c.commandLine);
        EXPECT_STREQ(state->GetState("systemmode").CStr(), c.answer) << c.commandLine;
        EXPECT_STREQ(state->GetState("level").CStr(), "");
    }
}

TEST_F(PortalHandler, AHoldWhileTheGameIsPausedLeavesClockAndCursorButCountsItsTime)
{
    Create(true, false);
    Code(7);
    clock.Advance(3000);
    Set("pause", "1");
    link.calls.clear();
    // Code 4 starts a hold and code 5 ends it. The pause has already stopped the play clock, so
    // the hold must not ask the link to hold or restore a second time.
    Code(4);
    EXPECT_TRUE(Held());
    clock.Advance(4000);
    Code(5);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(TMsnZylomHandler::GetPausedTime(), 4000u);
    TakeCommands();
    Set("gameover", "1");
    // Just the 3000 ms before the pause count as play. The 4000 ms of the hold go to the paused
    // time and not into the submitted time.
    EXPECT_EQ(TakeCommands().front(), "ScoreSubmit(\"<game><score>0</score><time>3</time></game>\")");
}

TEST_F(PortalHandler, TheVolumeIsSavedOnceAndRestoredOnce)
{
    Create(true, false);
    // Notes the name of each state that reaches it and returns false, so it takes none of them
    // itself.
    struct TRecordingHandler : TGameStateHandler {
        std::vector<std::string> seen;
        bool SetState(const char* name, const char*) override
        {
            seen.push_back(name);
            return false;
        }
    };
    auto* later = new TRecordingHandler;
    TGameState::AddHandler(later);

    Code(2);  // host mute (and not in play yet)
    Set("mute", "1");
    Code(7);
    Code(3);
    // The host's mute and the game's own mute overlap. Silence is set once, for the first of them,
    // and code 3 lifts just the host's, so the sound must stay off while "mute" is still 1.
    EXPECT_EQ(volume.sets, (std::vector<float>{0.0f}));
    EXPECT_TRUE(state->QueryMuteGame());
    Set("mute", "0");
    // Now the last reason for silence is gone, and the saved 0.75 is restored. Saving again at the
    // second mute would have stored 0 in its place.
    EXPECT_EQ(volume.sets, (std::vector<float>{0.0f, 0.75f}));
    EXPECT_FALSE(state->QueryMuteGame());
    // The handler took "mute": later handlers never saw it.
    EXPECT_EQ(std::count(later->seen.begin(), later->seen.end(), "mute"), 0);
}

TEST_F(PortalHandler, HostCodesRequestRestartsAndTheMenuOnce)
{
    Create(true, false);
    Code(7);  // from the menu: a start, not a restart
    EXPECT_FALSE(state->QueryRestartMode());
    Code(7);
    EXPECT_TRUE(state->QueryRestartMode());
    // Asking clears the request, so a second query answers false and one host code leads to one
    // restart.
    EXPECT_FALSE(state->QueryRestartMode());
    Code(8);
    EXPECT_TRUE(state->QueryRestartMode());
    Code(1);
    EXPECT_TRUE(state->QueryJumpToMenu());
    EXPECT_FALSE(state->QueryJumpToMenu());
    Code(7);
    // Code 1 has led back to the menu, so this code 7 counts as a first start again.
    EXPECT_FALSE(state->QueryRestartMode());
}

TEST_F(PortalHandler, WithoutAHostNothingIsPostedAndNothingHolds)
{
    link.hostGiven = false;
    Create(true, false);
    Code(7);
    Set("gamemode", "arcade");
    Set("gameover", "1");
    EXPECT_FALSE(Held());
    EXPECT_TRUE(host.Frames().empty());
}

TEST_F(PortalHandler, AHostThatHangsUpDuringAHoldEndsIt)
{
    Create(true, false);
    Code(7);
    Set("gamemode", "arcade");
    EXPECT_TRUE(Held());
    clock.Advance(2000);
    host.HangUp();
    // A host that is gone can send no resume frame, so the hang-up itself has to end the hold. The
    // 2000 ms still count as paused, and the link is restored as after a normal resume.
    EXPECT_FALSE(Held());
    EXPECT_EQ(TMsnZylomHandler::GetPausedTime(), 2000u);
    EXPECT_EQ(link.calls.back(), "restore");
}

TEST_F(PortalHandler, ExternalHostModePostsNothingAndCodeFourReleasesTheMouse)
{
    link.externalHost = true;
    Create(true, false);
    Set("gamemode", "arcade");
    EXPECT_FALSE(Held());
    EXPECT_TRUE(host.Frames().empty());
    link.captured = true;
    Code(4);
    EXPECT_TRUE(Held());
    // A captured mouse is released before the hold begins.
    EXPECT_EQ(link.calls, (Commands{"release", "hold"}));
    Code(10);
    EXPECT_FALSE(Held());
}

TEST_F(PortalHandler, ALongGameModeIsCutSoTheCommandKeepsTo255Characters)
{
    const std::string e = "\xC3\xA9";
    std::string many;
    for (int i = 0; i < 150; ++i)
        many += e;
    struct Case {
        std::string mode;
        size_t keptBytes;
    };
    // The fixed text around the mode takes 39 characters, which leaves 255 - 39 = 216 bytes. 300
    // bytes of two-byte characters are cut to 216, that is 108 whole ones. With a leading "a" the
    // cut falls at 1 + 2 * 107 = 215, because byte 216 would be the first half of a character.
    const Case cases[] = {{std::string(216, 'm'), 216}, {std::string(217, 'm'), 216}, {many, 216}, {"a" + many, 215}};
    Create(false, true);
    for (const Case& c : cases) {
        Set("gamemode", c.mode.c_str());
        const std::string command = TakeCommands().at(0);
        EXPECT_LE(command.size(), 255u);
        EXPECT_EQ(command, "GameReady(\"<data><mode>" + c.mode.substr(0, c.keptBytes) + "</mode></data>\")");
    }
}

}  // namespace
