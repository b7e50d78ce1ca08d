// The script functions of the windows over a screen, each bound to the
// window made last and doing nothing once it is gone.

#include "game/dialogs/GeneralTextBox.h"
#include "game/dialogs/HelpWindow.h"
#include "game/dialogs/Instructions.h"
#include "game/dialogs/Notes.h"
#include "game/dialogs/Options.h"
#include "game/dialogs/WindowScriptState.h"

void CGeneralTextBox::BindScriptFunctions()
{
    // The state is looked up at each bind; a null one leaves the box without script functions but
    // otherwise made as usual.
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    mScriptFunctions.Bind<&CGeneralTextBox::Next>(L, "Next", this);
    // Next returns nothing, so a script that turns the pages has to ask isEnd whether the text has
    // run out.
    mScriptFunctions.Bind<&CGeneralTextBox::IsEnd>(L, "isEnd", this);
}

void CHelpWindow::BindScriptFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    // The string is the name the script calls, and it need not match the method's.
    mScriptFunctions.Bind<&CHelpWindow::MarkRead>(L, "HelpBoxRead", this);
}

void CInstructions::BindScriptFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    // These names differ from the notes' NextPage and PrevPage: a shared name would go to
    // whichever window bound it last.
    mScriptFunctions.Bind<&CInstructions::ShowNextPage>(L, "InstructionNext", this);
    mScriptFunctions.Bind<&CInstructions::ShowPreviousPage>(L, "InstructionBack", this);
}

void CNotes::BindScriptFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    mScriptFunctions.Bind<&CNotes::NextPage>(L, "NextPage", this);
    mScriptFunctions.Bind<&CNotes::PrevPage>(L, "PrevPage", this);
}

void COptions::BindScriptFunctions()
{
    lua_State* L = WindowScriptState();
    if (!L)
        return;
    // The compiler checks the method but not the string, so a changed script name must be changed
    // by hand in the scripts that call it.
    mScriptFunctions.Bind<&COptions::SaveVolumes>(L, "SaveVolumes", this);
    mScriptFunctions.Bind<&COptions::UpdateSettings>(L, "UpdateSettings", this);
}
