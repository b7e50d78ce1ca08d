/*
 * Turns a click on one of a row of numbered buttons into a change of the current player, and
 * answers queries about the choice. Button messages and direct selection share one path, which
 * sets the profile manager's user before the main menu's greeting is refreshed.
 */
#include "game/menus/ChoosePlayerWindow.h"

#include "core/windows/Message.h"
#include "core/windows/widgets/Button.h"
#include "game/menus/MainMenu.h"
#include "game/shell/ProfileManager.h"

namespace {

// Numbers start at zero and double as player indices: "button2" selects player 2.
TString ButtonName(int number) { return TString::Format("button%d", number); }

}  // namespace

void SelectPlayerFromPage(const TWindow& page, int32_t player)
{
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->SetCurrentUser(player);
    // A page placed elsewhere, or a credits page, has no greeting to refresh.
    if (CMainMenu* menu = CMainMenu::AbovePage(page))
        menu->SetWelcomeName();
}

CChoosePlayerWindow::CChoosePlayerWindow() { BindScriptFunctions(); }

TWindow* CChoosePlayerWindow::Create() { return new CChoosePlayerWindow; }

TClassId CChoosePlayerWindow::ClassId() { return ClassIdOf(&Create); }

void CChoosePlayerWindow::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->SetPlayerChoices();
}

// Returns false even for a button it has handled.
bool CChoosePlayerWindow::OnMessage(TMessage* message)
{
    for (int i = 0; i < kButtons; ++i)
        if (message->GetName() == ButtonName(i))
            SelectPlayerFromPage(*this, i);
    return false;
}

// The answer is read from the toggles under the parent, not from the profile manager. The
// lowest-numbered lit button wins; 0 also stands for no parent or no lit button, so callers can't
// tell these from player 0.
int32_t CChoosePlayerWindow::GetCurrentSelectedUser()
{
    TWindow* parent = GetParent();
    if (!parent)
        return 0;
    for (int i = 0; i < kButtons; ++i) {
        TButton* button = TButton::CastFromWindow(parent->FindChild(ButtonName(i)));
        bool on = false;
        if (button && button->GetToggleState(on) && on)
            return i;
    }
    return 0;
}

// With no button lit this asks for player 0's name.
TString CChoosePlayerWindow::GetSelectedPlayerName()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    return profiles ? profiles->GetUserName(GetCurrentSelectedUser()) : TString();
}

void CChoosePlayerWindow::SelectPlayer(int32_t player) { SelectPlayerFromPage(*this, player); }

int32_t CChoosePlayerWindow::GetUserMaxnumber()
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    return profiles ? profiles->GetNumUsers() : 0;
}
