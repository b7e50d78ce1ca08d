#pragma once
// The game-state handler that links a game hosted by a games portal
// ("-msn", "-zylom", "-aol") with the portal's host window: named states
// become command texts posted to the host, the host's numbered messages
// (arriving as "windowmessage") become holds, resumes, mute changes and
// restart or jump-to-menu requests. It keeps the portal play clock reported
// in the score commands and the total time the host held the game, which
// the platform's timer leaves out.
//
// The portal state is process-wide: every handler shares it, and it outlives
// them. Without a host window nothing is posted and nothing holds the game;
// a host that goes away during a hold ends the hold.

#include "core/base/String.h"
#include "core/runtime/GameStateHandler.h"

#include <cstdint>

class IPortalHostLink;

class TMsnZylomHandler : public TGameStateHandler {
public:
    // The factories the run function calls for the command-line options;
    // each registers one handler with the game state.
    static void CreateMsn();
    static void CreateZylom();
    static void CreateAol();

    // The time the host has held the game, in ms, once each hold ended;
    // 0 outside portal mode.
    static uint32_t GetPausedTime();
    // Posts one command text to the host; with hold, the game then waits
    // for the host (never in Zylom mode).
    static void PostHostCommand(const TString& text, bool hold);

    // The program's side of the host window; null: no host.
    static void SetHostLink(IPortalHostLink* link);
    static IPortalHostLink* GetHostLink();
    // The portal state as at start-up (for tests).
    static void ResetState();

    bool SetState(const char* name, const char* value) override;
    const char* GetState(const char* name, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryPauseGame() override;

private:
    static void Register();
    static void OnHostMessage(int code);
    static void PauseForHost();
    static void ResumeFromHost();
    static void SetGamePaused(bool paused);
    static void SetGameMute(bool muted);
    static void UpdateMute();

    static void SendLoadBroadcast(int percent);
    static void SendSessionReady();
    static void SendGameReady(const TString& mode);
    static void SendGameBreak();
    static void SendScoreBroadcast(long score);
    static void SendScoreSubmit(long score);
    static void SendGameEnd();
    static void SendGamePause(bool paused);

    bool mAol = false;
};
