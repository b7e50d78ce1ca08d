#pragma once

// Watches the game-state traffic: told of every value set, may rewrite every
// value read, answers the game's yes/no questions. The handler list owns it.
//
// Game-state modules are built against this header as well (see
// GameStateModule.h), so the class is complete here: a module's handler
// needs nothing of the program to be loaded.
class TGameStateHandler {
public:
    virtual ~TGameStateHandler() = default;

    // Told of a value just stored; true means handled (later handlers and the
    // game state's own follow-up are skipped).
    virtual bool SetState(const char* name, const char* value) = 0;

    // The text to report instead of value; it must stay valid until this
    // handler's next call.
    virtual const char* GetState(const char* /*name*/, const char* value) { return value; }

    virtual bool QueryRestartMode() { return false; }
    virtual bool QueryJumpToMenu() { return false; }
    virtual bool QueryMuteGame() { return false; }
    virtual bool QueryPauseGame() { return false; }

    // The last call before the handler is deleted.
    virtual void Shutdown() { mShutDown = true; }

    bool IsShutDown() const { return mShutDown; }

private:
    bool mShutDown = false;
};
