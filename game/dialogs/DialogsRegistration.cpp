/*
 * Pairs each type name with the function that makes its window, for GameWindowTypes to copy into
 * the game's whole list.
 */
#include "game/dialogs/DialogsRegistration.h"

#include "game/dialogs/BoxGuard.h"
#include "game/dialogs/GeneralTextBox.h"
#include "game/dialogs/HelpWindow.h"
#include "game/dialogs/Instructions.h"
#include "game/dialogs/Notes.h"
#include "game/dialogs/Options.h"

const TWindowTypes& DialogsWindowTypes()
{
    // Scripts make their windows by these names, so a name changed here must change there too.
    static const TWindowTypes types = {
        {"OptionsWindow", &COptions::Create},
        {"InstructionWindow", &CInstructions::Create},
        {"ProfNotes", &CNotes::Create},
        {"GeneralTextBox", &CGeneralTextBox::Create},
        {"HelpBoxBoxWindow", &CHelpWindow::Create},
        {"BoxGuard", &CBoxGuard::Create},
    };
    return types;
}
