/*
 * Checks each pressed key for two combinations, using the key passed in for L and the platform's
 * current key state for the keys held with it. The L test comes first and returns, so that press
 * never reaches the save. Without a platform nothing happens, and without a profile manager only
 * the save is skipped.
 */
#include "game/shell/KeyboardHook.h"

#include "core/runtime/Platform.h"
#include "game/shell/ProfileManager.h"

namespace {

TString gWindowTitle;

constexpr uint32_t kKeyL = 'L';
constexpr uint32_t kKeyLeftWindows = 91;
constexpr uint32_t kKeyRightWindows = 92;
constexpr uint32_t kKeyLeftControl = 162;
constexpr uint32_t kKeyRightControl = 163;
constexpr uint32_t kKeyDelete = 46;

}  // namespace

void SetWindowTitle(const TString& title) { gWindowTitle = title; }

const TString& GetWindowTitle() { return gWindowTitle; }

void LowLevelKeyboardHook(uint32_t virtualKey)
{
    TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return;
    if (virtualKey == kKeyL && (platform->IsKeyDown(kKeyLeftWindows) || platform->IsKeyDown(kKeyRightWindows))) {
        platform->MinimiseWindow(gWindowTitle);
        return;
    }
    if (!platform->IsKeyDown(kKeyLeftControl) && !platform->IsKeyDown(kKeyRightControl))
        return;
    CProfileManager* profiles = CProfileManager::GetInstance();
    if (platform->IsKeyDown(kKeyDelete) && profiles)
        profiles->SaveCurrentUserGame();
}
