#include "core/runtime/GameState.h"

#include <vector>

#include "core/runtime/GameStateHandler.h"

namespace {

TGameState* gInstance = nullptr;
bool gCreationAllowed = false;
TGameStateVolume* gVolume = nullptr;

std::vector<TGameStateHandler*>& Handlers()
{
    static std::vector<TGameStateHandler*> handlers;
    return handlers;
}

bool StartsWithIncrement(const TString& text) { return text.CharAt(0) == '+' && text.CharAt(1) == '+'; }

// The walks go by index: a handler may add another while it is asked (the
// new one is then asked in the same walk), which would leave an iterator
// pointing into the vector's old storage.
template <typename Query> bool AskHandlers(Query query)
{
    for (size_t i = 0; i < Handlers().size(); ++i)
        if ((Handlers()[i]->*query)())
            return true;
    return false;
}

}  // namespace

TGameState* TGameState::GetInstance()
{
    if (!gInstance && gCreationAllowed)
        gInstance = new TGameState();
    return gInstance;
}

void TGameState::AllowCreation(bool allowed) { gCreationAllowed = allowed; }

void TGameState::DestroyInstance()
{
    std::vector<TGameStateHandler*> handlers;
    handlers.swap(Handlers());
    for (TGameStateHandler* handler : handlers) {
        handler->Shutdown();
        delete handler;
    }
    delete gInstance;
    gInstance = nullptr;
}

TGameState::~TGameState() = default;

void TGameState::AddHandler(TGameStateHandler* handler)
{
    if (handler)
        Handlers().push_back(handler);
}

void TGameState::SetVolumeControl(TGameStateVolume* volume) { gVolume = volume; }

TGameStateVolume* TGameState::GetVolumeControl() { return gVolume; }

TString TGameState::GetState(const TString& name)
{
    auto it = mValues.find(name);
    TString value = it != mValues.end() ? it->second : TString();
    for (size_t i = 0; i < Handlers().size(); ++i) {
        // Copy at once: the handler's text lives only until its next call.
        value = TString(Handlers()[i]->GetState(name.CStr(), value.CStr()));
    }
    return value;
}

void TGameState::SetState(TString name, TString value)
{
    const bool incrementName = StartsWithIncrement(name);
    if (incrementName)
        name = name.Substring(2);
    // The count wraps from the largest int to the smallest, as 32-bit
    // arithmetic does, instead of overflowing.
    if (incrementName || StartsWithIncrement(value))
        value = TString::Format("%d", static_cast<int>(static_cast<uint32_t>(GetState(name).ToInt()) + 1u));

    TString& stored = mValues[name];
    const TString before = stored;
    stored = value;

    for (size_t i = 0; i < Handlers().size(); ++i)
        if (Handlers()[i]->SetState(name.CStr(), value.CStr()))
            return;

    if (name == TString("mute"))
        ApplyMute(before, value);
}

void TGameState::SetStateInt(const TString& name, int value) { SetState(name, TString::Format("%d", value)); }

void TGameState::ApplyMute(const TString& before, const TString& after)
{
    if (!gVolume)
        return;
    const bool wasMuted = before.ToInt() != 0;
    const bool muted = after.ToInt() != 0;
    if (muted && !wasMuted) {
        mSavedVolume = gVolume->GetMasterVolume();
        gVolume->SetMasterVolume(0.0f);
    } else if (!muted && wasMuted) {
        gVolume->SetMasterVolume(mSavedVolume);
        mSavedVolume = 0.0f;
    }
}

bool TGameState::QueryRestartMode() { return AskHandlers(&TGameStateHandler::QueryRestartMode); }

bool TGameState::QueryJumpToMenu() { return AskHandlers(&TGameStateHandler::QueryJumpToMenu); }

bool TGameState::QueryPauseGame() { return AskHandlers(&TGameStateHandler::QueryPauseGame); }

bool TGameState::QueryMuteGame()
{
    if (AskHandlers(&TGameStateHandler::QueryMuteGame))
        return true;
    return GetState("mute").ToInt() != 0;
}
