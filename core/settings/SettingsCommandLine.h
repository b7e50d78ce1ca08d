#pragma once
#include "core/base/String.h"

#include <cstdint>

// Settings taken from the command line. Switches are found by plain
// substring search anywhere in the line.

// "-url=": "downloadurl" = the text behind it up to the first blank.
// "--stringtest": "stringtest" = "1".
void ApplyStartupSwitches(const TString& commandLine);

// The text of "--cheat" that becomes "cheatcode": from eight characters
// behind the start of the switch (the switch and one separator) up to the
// first blank. Empty when the switch is missing or too little follows it.
TString ReadCheatCode(const TString& commandLine);

// "options=key=value&key=value ...": each pair is stored with SetConfig.
// Pairs are separated by "&", or by a blank when no "&" follows; the scan
// stops at a blank in front of a pair, at a pair without "=", and at the end
// of the line; a value that runs to the end of the line takes the rest.
void ApplyOptions(const TString& commandLine);

// "-wd=": the working folder named behind it; in double quotes it may hold
// blanks, otherwise it ends at the first blank. Empty when absent.
TString ReadWorkingDirectory(const TString& commandLine);

// "-wnd=": the hexadecimal handle of the window to run inside. False when the
// switch is absent; a switch without digits gives handle 0.
bool ReadParentWindow(const TString& commandLine, uint64_t& handle);
