/*
 * Keeps the keyboard on the new-player page's name field, clears the page's hint as the name
 * changes and passes the script's requests on to the field and the profiles. Focus is set after
 * creation and checked again at each draw, so a focus lost to another window comes back with the
 * next frame. Windows are found by name on each use, and a missing one is skipped.
 */
#include "game/menus/NewGame.h"

#include "core/windows/Message.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "core/windows/widgets/TextEdit.h"
#include "game/menus/ChoosePlayerWindow.h"
#include "game/menus/SplitString.h"
#include "game/shell/ProfileManager.h"

namespace {

constexpr char kNameEdit[] = "nameedit";
constexpr char kHint[] = "newplayerhint";

}  // namespace

CNewGame::CNewGame() { BindScriptFunctions(); }

TWindow* CNewGame::Create() { return new CNewGame; }

TClassId CNewGame::ClassId() { return ClassIdOf(&Create); }

void CNewGame::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    ClearTextEdit();
}

void CNewGame::PostCreate(TWindowStyle& style)
{
    TWindow::PostCreate(style);
    if (CProfileManager* profiles = CProfileManager::GetInstance())
        profiles->SetPlayerChoices();
    FocusNameEdit();
}

void CNewGame::Draw() { FocusNameEdit(); }

bool CNewGame::OnMessage(TMessage* message)
{
    // Only a change of the name field matters here; the result is false on every path, so the
    // message goes on to others.
    if (message->GetType() != kTextEditChanged || message->GetName() != kNameEdit)
        return false;
    TWindow* parent = GetParent();
    TWindow* hint = parent ? parent->FindChild(kHint) : nullptr;
    TWindow* edit = FindChild(kNameEdit);
    const TString name = edit && edit->IsKindOf(TText::ClassId()) ? static_cast<TText*>(edit)->GetText() : TString();
    TString trimmed = name;
    TrimSpaces(trimmed);
    // An empty name is not blanks only: "" and " a" clear the hint, while "  " leaves it standing.
    const bool blanksOnly = name.Length() != 0 && trimmed.Length() == 0;
    // Blanks typed among letters the game cannot write give the name nothing
    // the word was about.
    if (hint && hint->IsKindOf(TText::ClassId()) && !blanksOnly)
        static_cast<TText*>(hint)->SetText(TString());
    return false;
}

void CNewGame::FocusNameEdit()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* edit = FindChild(kNameEdit);
    // Draw calls this each frame, so the focus is set only when it lies elsewhere.
    if (manager && edit && manager->GetFocus() != edit)
        manager->SetFocus(edit);
}

void CNewGame::FillTextEdit(const TString& text)
{
    // The search starts at the parent, so without one the call does nothing.
    TWindow* parent = GetParent();
    TWindow* edit = parent ? parent->FindChild(kNameEdit) : nullptr;
    if (edit && edit->IsKindOf(TTextEdit::ClassId()))
        static_cast<TTextEdit*>(edit)->SetText(text);
}

// The page passes itself along so that the menu above it can be found and its greeting refreshed.
void CNewGame::SelectPlayer(int32_t player) { SelectPlayerFromPage(*this, player); }

bool CNewGame::IsNameInUse(const TString& name)
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    // Without a profile manager no name counts as in use.
    return profiles && profiles->IsNameInUse(name);
}
