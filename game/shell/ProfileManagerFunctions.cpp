// The profiles' script functions, for the menus and the options window.
#include "game/shell/ProfileManager.h"

// Binds each script name to a method of this one manager, so a script's call acts straight on its
// players and settings; a manager made later needs its own call here.
void CProfileManager::BindScriptFunctions(lua_State* L)
{
    mScriptFunctions.Bind<&CProfileManager::ToggleFullScreen>(L, "ToggleFullScreen", this);
    mScriptFunctions.Bind<&CProfileManager::ToggleSoundMute>(L, "ToggleSoundMute", this);
    // Returns nothing to the caller: the names arrive through the window script's
    // UpdatePlayerChoices.
    mScriptFunctions.Bind<&CProfileManager::SetPlayerChoices>(L, "SetPlayerChoices", this);
    mScriptFunctions.Bind<&CProfileManager::CreateNewUser>(L, "CreateNewUser", this);
    mScriptFunctions.Bind<&CProfileManager::DeleteUser>(L, "DeleteUser", this);
    mScriptFunctions.Bind<&CProfileManager::ChangeCurrentUserName>(L, "ChangeCurrentUserName", this);
    mScriptFunctions.Bind<&CProfileManager::SetCurrentUser>(L, "SetCurrentUser", this);
    // Takes no screen number from the script, unlike what the bound name suggests;
    // GetPlayerCurrScreen reads the actual screen, so it need not return what this stored.
    mScriptFunctions.Bind<&CProfileManager::StoreCurrentScreen>(L, "SetPlayerCurrScreen", this);
    mScriptFunctions.Bind<&CProfileManager::GetPlayerCurrScreen>(L, "GetPlayerCurrScreen", this);
    mScriptFunctions.Bind<&CProfileManager::ToggleHelp>(L, "ToggleHelp", this);
    mScriptFunctions.Bind<&CProfileManager::ToggleCursor>(L, "ToggleCursor", this);
}
