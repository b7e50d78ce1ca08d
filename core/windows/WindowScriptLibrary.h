#pragma once

#include "core/base/String.h"

// The source of the window script library "gScreenInit": the constants of
// window scripts and the script half of the window system (building windows
// from tables, modal windows and dialogs with return values, waiting for
// messages, pauses, the splash screen). The window script runs it once.
TString GetWindowScriptLibrary();
