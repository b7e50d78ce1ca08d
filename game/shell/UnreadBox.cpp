/*
 * Keeps a box's name in the game state behind a "<scenario> " prefix, and gives it back only to
 * the scenario that stored it.
 */
#include "game/shell/UnreadBox.h"

#include "core/runtime/GameState.h"
#include "game/scenario/ReadMark.h"
#include "game/shell/ProgressKeys.h"

namespace {

// The trailing space stops scenario 1 from matching a value kept for 12.
TString PrefixOf(int32_t scenario) { return TString::Format("%d ", scenario); }

}  // namespace

TString KeepBoxUnread(const char* key, int32_t scenario, const TString& name)
{
    if (TGameState* state = TGameState::GetInstance())
        state->SetState(key, PrefixOf(scenario) + name);
    return ReadMarkText(key, TString());
}

TString UnreadBoxOf(const char* key, int32_t scenario)
{
    const TString unread = ReadKey(key);
    const TString prefix = PrefixOf(scenario);
    return unread.Find(prefix) == 0 ? unread.Substring(prefix.Length()) : TString();
}
