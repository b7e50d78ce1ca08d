#pragma once
// The handler of a game-state module: forwards the handler calls to the
// handler the module made. Modules are loaded only from files inside the
// program's folder, never from a pack, a memory file or a data folder.

#include "core/base/String.h"
#include "core/online/GameStateModule.h"

class IModules;

class TDllGameState : public TGameStateHandler {
public:
    TDllGameState(IModules& modules, TString programFolder);
    // Gives the module's handler back and unloads the module.
    ~TDllGameState() override;
    TDllGameState(const TDllGameState&) = delete;
    TDllGameState& operator=(const TDllGameState&) = delete;

    // Loads the module of that virtual file name and has it make its
    // handler. A failed load keeps what it loaded until destruction.
    bool Load(const TString& fileName);

    // Without a module handler: false, and the value unchanged.
    bool SetState(const char* name, const char* value) override;
    const char* GetState(const char* name, const char* value) override;
    bool QueryRestartMode() override;
    bool QueryJumpToMenu() override;
    bool QueryMuteGame() override;
    bool QueryPauseGame() override;

private:
    IModules& mModules;
    const TString mProgramFolder;
    void* mModule = nullptr;
    TCreateHandlerEntry mCreate = nullptr;
    TDestroyHandlerEntry mDestroy = nullptr;
    TGameStateHandler* mHandler = nullptr;
};
