// The game object's script functions, in the order scripts have known them.
#include "game/shell/GameMain.h"

// Ties each method, given as a template argument, to the name that Lua scripts call it by, with
// "this" passed along so that the calls act on this one game object. The method and the string are
// independent: a method can be renamed in C++ by changing only the template argument, while a
// changed string breaks the scripts that call it. The compiler cannot notice such a break, since
// the name is plain text to it. A new function needs its own line here before scripts can reach
// it.
void CGameMain::BindScriptFunctions(lua_State* L)
{
    mScriptFunctions.Bind<&CGameMain::GetActualScreen>(L, "GetActualScreen", this);
    mScriptFunctions.Bind<&CGameMain::SetActualScreen>(L, "SetActualScreen", this);
    mScriptFunctions.Bind<&CGameMain::BackToLastScreen>(L, "BackToLastScreen", this);
    mScriptFunctions.Bind<&CGameMain::AddTextNotesContent>(L, "AddTextNotesContent", this);
    mScriptFunctions.Bind<&CGameMain::AddImageNotesContent>(L, "AddImageNotesContent", this);
    mScriptFunctions.Bind<&CGameMain::AttachContent>(L, "AttachContent", this);
    mScriptFunctions.Bind<&CGameMain::SwapComixScreen>(L, "SwapComixScreen", this);
    mScriptFunctions.Bind<&CGameMain::GetLastScreenStr>(L, "GetLastScreenStr", this);
    mScriptFunctions.Bind<&CGameMain::DeleteScenario>(L, "DeleteScenario", this);
    mScriptFunctions.Bind<&CGameMain::SwapScenarioByComix>(L, "SwapScenarioByComix", this);
    mScriptFunctions.Bind<&CGameMain::CloseDialog>(L, "CloseDialog", this);
    mScriptFunctions.Bind<&CGameMain::SwapMapScreen>(L, "SwapMapScreen", this);
    mScriptFunctions.Bind<&CGameMain::IsReadLetter>(L, "IsReadLetter", this);
    mScriptFunctions.Bind<&CGameMain::InitPreferences>(L, "InitPreferences", this);
    mScriptFunctions.Bind<&CGameMain::SwapSplashScreen>(L, "SwapSplashScreen", this);
    mScriptFunctions.Bind<&CGameMain::GetGameState>(L, "GetGameState", this);
    // The one entry whose script name differs from the method's: scripts ask IsPreLoadInProgress
    // and get the answer of IsBusy. Searching the C++ code for the script name finds no method, so
    // keep this pair in mind when changing what IsBusy reports.
    mScriptFunctions.Bind<&CGameMain::IsBusy>(L, "IsPreLoadInProgress", this);
    mScriptFunctions.Bind<&CGameMain::SetResumedActualScreenID>(L, "SetResumedActualScreenID", this);
    mScriptFunctions.Bind<&CGameMain::GetResumedActualScreenID>(L, "GetResumedActualScreenID", this);
    mScriptFunctions.Bind<&CGameMain::GetOldPlayer>(L, "GetOldPlayer", this);
    mScriptFunctions.Bind<&CGameMain::SetOldPlayer>(L, "SetOldPlayer", this);
    mScriptFunctions.Bind<&CGameMain::GetNewPlayer>(L, "GetNewPlayer", this);
    mScriptFunctions.Bind<&CGameMain::SavePlayerData>(L, "SavePlayerData", this);
    mScriptFunctions.Bind<&CGameMain::SetBFlagEnterTheGame>(L, "SetBFlagEnterTheGame", this);
    mScriptFunctions.Bind<&CGameMain::GetBFlagEnterTheGame>(L, "GetBFlagEnterTheGame", this);
    mScriptFunctions.Bind<&CGameMain::QuitF4>(L, "QuitF4", this);
    mScriptFunctions.Bind<&CGameMain::IsStoryLeftMidway>(L, "IsStoryLeftMidway", this);
}
