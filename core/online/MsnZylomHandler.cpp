/*
 * Turns named game states into command texts posted to a portal's host window, and the host's
 * numbered messages into flags the game polls. SetState is the way in for both: it calls a Send
 * method for the game's own states and OnHostMessage for the host's codes. The Send methods end in
 * PostHostCommand, which may put the game on hold until a later host message or the loss of the
 * host window lifts it. The handlers share one TPortalState, and UpdateMute weighs its reasons for
 * silence together and is the one place that touches the volume.
 */
#include "core/online/MsnZylomHandler.h"

#include "core/base/Clock.h"
#include "core/online/HostCommand.h"
#include "core/online/PortalHostLink.h"
#include "core/runtime/GameState.h"
#include "core/settings/SettingsCommandLine.h"

#include <algorithm>
#include <cstring>

namespace {

// The defaults are the start-up state: at the menu, not in play, not held. ResetState returns to
// them by assigning a fresh object.
struct TPortalState {
    bool msnMode = false;
    bool zylomMode = false;
    // Set by the first SessionReady and cleared only by ResetState; it also ends the load
    // broadcasts.
    bool readySent = false;
    bool jumpToMenuRequested = false;
    bool restartRequested = false;
    bool hostMute = false;
    bool gameMute = false;
    bool soundMuted = false;
    // The master volume from before muting; it has a meaning only while soundMuted is set.
    float savedVolume = 0.0f;
    bool heldByHost = false;
    // Score broadcasts need this flag, and MSN mode without Zylom mode stays silent until it is
    // set.
    bool inPlay = false;
    bool gamePaused = false;
    bool atMenu = true;
    uint32_t breakCounter = 0;
    uint32_t holdStart = 0;
    uint32_t heldTotal = 0;
    uint32_t lastScoreBroadcast = 0;
    uint32_t level = 0;
    uint32_t subLevel = 0;
    // Stopped by a game pause or a host hold, and started again only when neither remains.
    TClock playClock;
    // Storage of the last "systemmode" answer.
    TString systemModeText;
};

constexpr uint32_t kScoreBroadcastIntervalMs = 5000;

TPortalState& State()
{
    static TPortalState state;
    return state;
}

// Kept apart from TPortalState, so ResetState leaves the host link in place.
IPortalHostLink*& Link()
{
    static IPortalHostLink* link = nullptr;
    return link;
}

// CreateAol sets neither flag, so a handler made by it alone leaves the portal logic off.
bool Active() { return State().msnMode || State().zylomMode; }

bool HostExists() { return Link() && Link()->HostExists(); }

uint32_t Now() { return Link() ? Link()->GetTickCount() : 0; }

bool ExternalHostMode() { return Link() && Link()->IsExternalHostMode(); }

TString ReadState(const char* name)
{
    TGameState* state = TGameState::GetInstance();
    return state ? state->GetState(name) : TString();
}

// Whole seconds, cut and not rounded: 61999 ms gives 61.
long PlaySeconds() { return long(State().playClock.GetTime() / 1000); }

}  // namespace

// ---------------------------------------------------------------------------
// Factories and queries for the rest of the program

void TMsnZylomHandler::Register()
{
    TGameState::GetInstance();
    TGameState::AddHandler(new TMsnZylomHandler());
}

void TMsnZylomHandler::CreateMsn()
{
    // The mode is set before the handler is registered, so its very first SetState call already
    // finds the portal logic active.
    State().msnMode = true;
    Register();
}

void TMsnZylomHandler::CreateZylom()
{
    State().zylomMode = true;
    Register();
}

void TMsnZylomHandler::CreateAol() { Register(); }

uint32_t TMsnZylomHandler::GetPausedTime() { return Active() ? State().heldTotal : 0; }

void TMsnZylomHandler::SetHostLink(IPortalHostLink* link) { Link() = link; }

IPortalHostLink* TMsnZylomHandler::GetHostLink() { return Link(); }

void TMsnZylomHandler::ResetState() { State() = TPortalState(); }

// ---------------------------------------------------------------------------
// Posting

void TMsnZylomHandler::PostHostCommand(const TString& text, bool hold)
{
    // With an external host nothing is posted and no hold starts; the call only marks the game as
    // in play.
    if (ExternalHostMode()) {
        State().inPlay = true;
        return;
    }
    if (State().zylomMode)
        hold = false;
    // Without a host nothing would ever end the hold.
    if (HostExists()) {
        Link()->PostToHost(kHostCommandMessage, EncodeHostCommand(text));
        if (hold)
            PauseForHost();
    }
    // PauseForHost only records the hold, so the sound has to be brought in line here.
    UpdateMute();
}

void TMsnZylomHandler::SendLoadBroadcast(int percent)
{
    // Only MSN mode reports loading, and nothing more is reported once SessionReady has gone out.
    if (!State().msnMode || State().readySent)
        return;
    percent = std::clamp(percent, 0, 100);
    PostHostCommand(HostCommandText("LoadBroadcast",
                                    TString::Format("<data><percentcomplete>%d</percentcomplete></data>", percent)),
                    true);
}

void TMsnZylomHandler::SendSessionReady()
{
    if (State().readySent)
        return;
    State().readySent = true;
    PostHostCommand(HostCommandText("SessionReady", "<data></data>"), true);
}

void TMsnZylomHandler::SendGameReady(const TString& mode)
{
    static const char kBefore[] = "<data><mode>", kAfter[] = "</mode></data>";
    // The fixed tags take 12 + 14 = 26 bytes. Only the mode text is cut to the room left, so the
    // closing tags stay whole.
    const int room = HostCommandRoom("GameReady", int(std::strlen(kBefore) + std::strlen(kAfter)));
    TString argument(kBefore);
    argument += CutUtf8(mode, room);
    argument += kAfter;
    PostHostCommand(HostCommandText("GameReady", argument), true);
}

void TMsnZylomHandler::SendGameBreak()
{
    // Counted up before sending: the first break after host message 7 is number 1.
    ++State().breakCounter;
    PostHostCommand(HostCommandText("GameBreak", TString::Format("<data><breakpoint>%d</breakpoint></data>",
                                                                 int(State().breakCounter))),
                    true);
}

void TMsnZylomHandler::SendScoreBroadcast(long score)
{
    TPortalState& state = State();
    const uint32_t now = Now();
    // The unsigned difference stays right when the tick count wraps. After a broadcast at 10000, a
    // score at 14999 is dropped, not queued, and one at 15000 goes out.
    if (!state.inPlay || now - state.lastScoreBroadcast < kScoreBroadcastIntervalMs)
        return;
    state.lastScoreBroadcast = now;
    PostHostCommand(HostCommandText("ScoreBroadcast", TString::Format("<game><score>%ld</score><time>%ld</time></game>",
                                                                      score, PlaySeconds())),
                    false);
}

void TMsnZylomHandler::SendScoreSubmit(long score)
{
    const TPortalState& state = State();
    TString argument;
    // Zylom mode also gets the level pair that SetState keeps up to date.
    if (state.zylomMode)
        argument =
            TString::Format("<game><score>%ld</score><time>%ld</time><level>%d</level><sublevel>%d</sublevel></game>",
                            score, PlaySeconds(), int(state.level), int(state.subLevel));
    else
        argument = TString::Format("<game><score>%ld</score><time>%ld</time></game>", score, PlaySeconds());
    PostHostCommand(HostCommandText("ScoreSubmit", argument), false);
}

void TMsnZylomHandler::SendGameEnd()
{
    State().inPlay = false;
    PostHostCommand(HostCommandText("GameEnd", "<gamedata></gamedata>"), true);
}

void TMsnZylomHandler::SendGamePause(bool paused)
{
    PostHostCommand(HostCommandText("GamePause", paused ? "<data>true</data>" : "<data>false</data>"), true);
}

// ---------------------------------------------------------------------------
// Holds, pauses and sound

void TMsnZylomHandler::PauseForHost()
{
    TPortalState& state = State();
    // A second hold request must not move holdStart, or the time already held would be lost from
    // heldTotal.
    if (state.heldByHost)
        return;
    state.heldByHost = true;
    state.holdStart = Now();
    // A paused game has its play clock stopped already, so there is nothing more to stop.
    if (!state.gamePaused) {
        state.playClock.Pause();
        if (Link())
            Link()->ShowHoldCursor();
    }
}

void TMsnZylomHandler::ResumeFromHost()
{
    TPortalState& state = State();
    if (!state.heldByHost)
        return;
    state.heldByHost = false;
    // Unsigned arithmetic carries the difference over a tick wrap: a hold from 4294967290 to 10
    // adds 16 ms.
    state.heldTotal += Now() - state.holdStart;
    state.holdStart = 0;
    // A game still paused by the player keeps its play clock stopped after the hold; SetGamePaused
    // starts it later.
    if (!state.gamePaused) {
        state.playClock.Start();
        if (Link())
            Link()->RestoreGameCursor();
    }
}

void TMsnZylomHandler::SetGamePaused(bool paused)
{
    TPortalState& state = State();
    if (!Active() || paused == state.gamePaused)
        return;
    state.gamePaused = paused;
    // During a hold only the flag changes, because the clock is already stopped; ResumeFromHost
    // reads the flag when the hold ends.
    if (!state.heldByHost) {
        if (paused)
            state.playClock.Pause();
        else
            state.playClock.Start();
        // PostHostCommand drops the hold in Zylom mode, so reporting a pause never makes the game
        // wait for the host.
        if (state.zylomMode)
            SendGamePause(paused);
    }
    UpdateMute();
}

void TMsnZylomHandler::SetGameMute(bool muted)
{
    if (!Active())
        return;
    State().gameMute = muted;
    UpdateMute();
}

void TMsnZylomHandler::UpdateMute()
{
    TPortalState& state = State();
    // Sound returns only when every reason has gone: ending a hold, for instance, leaves the game
    // silent while the host's own mute is on.
    const bool off = state.hostMute || state.gamePaused || state.heldByHost || state.gameMute ||
                     (state.msnMode && !state.zylomMode && !state.inPlay);
    TGameStateVolume* volume = TGameState::GetVolumeControl();
    // The volume is saved only on the change to silence. Saving again while muted would store 0
    // and lose the player's setting.
    if (off && !state.soundMuted) {
        state.savedVolume = volume ? volume->GetMasterVolume() : 0.0f;
        if (volume)
            volume->SetMasterVolume(0.0f);
        state.soundMuted = true;
    } else if (!off && state.soundMuted) {
        state.soundMuted = false;
        if (volume)
            volume->SetMasterVolume(state.savedVolume);
        state.savedVolume = 0.0f;
    }
}

void TMsnZylomHandler::OnHostMessage(int code)
{
    if (!Active())
        return;
    TPortalState& state = State();
    switch (code) {
    case 1:
        // Requests are only noted here; the game carries them out when it polls the matching Query
        // method.
        state.jumpToMenuRequested = true;
        break;
    case 2:
        state.hostMute = true;
        break;
    case 3:
        state.hostMute = false;
        break;
    case 4:
        if (ExternalHostMode())
            Link()->ReleaseMouseCapture();
        // The hold stays until one of the codes 5, 6, 7, 9 or 10 arrives or QueryPauseGame finds
        // the host gone.
        PauseForHost();
        break;
    case 5:
    case 6:
    case 9:
    case 10:
        ResumeFromHost();
        break;
    case 7:
        state.inPlay = true;
        // Zero lets the next score go out at once, provided the tick count itself has reached
        // 5000.
        state.lastScoreBroadcast = 0;
        // Cleared before ResumeFromHost, which would otherwise take the game as paused and leave
        // the game's cursor unrestored.
        state.gamePaused = false;
        ResumeFromHost();
        state.playClock.Reset();
        state.playClock.Start();
        state.breakCounter = 0;
        // From the menu the game is starting anyway, so the first message 7 only clears atMenu. A
        // second one, with no return to the menu between them, asks for a restart.
        if (state.atMenu)
            state.atMenu = false;
        else
            state.restartRequested = true;
        break;
    case 8:
        state.restartRequested = true;
        break;
    default:
        break;
    }
    // Several codes change a reason for silence, so the sound is settled once, after the whole
    // message has been applied.
    UpdateMute();
}

// ---------------------------------------------------------------------------
// The handler's slots

bool TMsnZylomHandler::SetState(const char* name, const char* value)
{
    const TString text(value);
    // Read in any mode, so that a handler made by "-aol" alone can answer
    // "systemmode".
    if (std::strcmp(name, "cmdline") == 0) {
        // Zylom mode takes precedence: there the "-aol" switch is ignored.
        if (!State().zylomMode && HasSwitch(text, "-aol"))
            mAol = true;
        return false;
    }
    // From here on a state has an effect only in MSN or Zylom mode.
    if (!Active())
        return false;
    TPortalState& state = State();
    if (std::strcmp(name, "windowmessage") == 0) {
        OnHostMessage(text.ToInt());
        return true;
    }
    if (std::strcmp(name, "loadbroadcast") == 0) {
        SendLoadBroadcast(100);
        return true;
    }
    if (std::strcmp(name, "sessionready") == 0) {
        SendSessionReady();
        return true;
    }
    if (std::strcmp(name, "level") == 0) {
        state.level = uint32_t(text.ToInt());
        // The other half of the pair is read back from the game state, so a score submit never
        // joins a new level with an outdated sublevel.
        state.subLevel = uint32_t(ReadState("sublevel").ToInt());
    } else if (std::strcmp(name, "sublevel") == 0) {
        state.level = uint32_t(ReadState("level").ToInt());
        state.subLevel = uint32_t(text.ToInt());
    } else if (std::strcmp(name, "pause") == 0) {
        SetGamePaused(text.ToInt() != 0);
    } else if (std::strcmp(name, "mute") == 0) {
        SetGameMute(text.ToInt() != 0);
        return true;
    } else if (std::strcmp(name, "breaknow") == 0) {
        SendGameBreak();
    } else if (std::strcmp(name, "score") == 0) {
        SendScoreBroadcast(text.ToInt());
    } else if (std::strcmp(name, "gamemode") == 0) {
        SendGameReady(text);
    } else if (std::strcmp(name, "gameover") == 0) {
        // The score goes first, because GameEnd takes the game out of play and, outside Zylom
        // mode, holds it for the host.
        SendScoreSubmit(ReadState("score").ToInt());
        SendGameEnd();
    }
    return false;
}

const char* TMsnZylomHandler::GetState(const char* name, const char* value)
{
    if (std::strcmp(name, "systemmode") != 0)
        return value;
    // The value may be this storage itself (a handler before this one), so
    // it is copied before it is replaced.
    TString answer(value);
    // Later tests win: "aol" replaces "msn", which replaces "zylom". With none of them set, the
    // incoming value is passed on.
    if (State().zylomMode)
        answer = "zylom";
    if (State().msnMode)
        answer = "msn";
    if (mAol)
        answer = "aol";
    // The returned pointer must outlive this call, so the text sits in the shared state; the next
    // "systemmode" query replaces it.
    State().systemModeText = answer;
    return State().systemModeText.CStr();
}

bool TMsnZylomHandler::QueryJumpToMenu()
{
    TPortalState& state = State();
    // Each request is answered once: reporting it clears the flag, so the next poll returns false.
    if (!Active() || !state.jumpToMenuRequested)
        return false;
    state.jumpToMenuRequested = false;
    state.atMenu = true;
    state.inPlay = false;
    UpdateMute();
    return true;
}

bool TMsnZylomHandler::QueryRestartMode()
{
    TPortalState& state = State();
    if (!Active() || !state.restartRequested)
        return false;
    state.restartRequested = false;
    // A restart puts the game back in play, which lifts the silence MSN mode keeps outside play.
    state.inPlay = true;
    UpdateMute();
    return true;
}

bool TMsnZylomHandler::QueryPauseGame()
{
    if (!Active() || !State().heldByHost)
        return false;
    // This poll is what notices a vanished host, so the game has to keep calling it during a hold.
    if (!HostExists()) {
        // The host went away during the hold: nothing could end it now.
        ResumeFromHost();
        UpdateMute();
        return false;
    }
    return true;
}

bool TMsnZylomHandler::QueryMuteGame() { return State().soundMuted; }
