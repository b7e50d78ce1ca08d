#include "game/dialogs/DialogsRegistration.h"

#include "core/windows/WindowManager.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/dialogs/HelpWindow.h"
#include "game/dialogs/Instructions.h"
#include "game/dialogs/Notes.h"
#include "game/dialogs/Options.h"

void RegisterDialogs(TWindowManager& manager)
{
    manager.RegisterWindowType("OptionsWindow", &COptions::Create);
    manager.RegisterWindowType("InstructionWindow", &CInstructions::Create);
    manager.RegisterWindowType("ProfNotes", &CNotes::Create);
    manager.RegisterWindowType("GeneralTextBox", &CGeneralTextBox::Create);
    manager.RegisterWindowType("HelpBoxBoxWindow", &CHelpWindow::Create);
}
