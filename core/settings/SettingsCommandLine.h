#pragma once
#include "core/base/String.h"

#include <cstdint>
#include <optional>

// Settings and switches taken from the command line. The line is split into
// its arguments (host/system/CommandLine.h) and each option is read from an
// argument of its own: a switch is an argument that is the switch's word, an
// option with a value ("-wd=") an argument that begins with it. A word inside
// another option's value, or inside the program's folder, is never taken for
// an option. Of several, the first counts.

// True when an argument is the switch ("--multiple").
bool HasSwitch(const TString& commandLine, const char* word);

// The rest of the first argument that begins with the key ("-wd="): blanks
// kept, quotes already taken away; nothing when no argument begins with it.
std::optional<TString> SwitchValue(const TString& commandLine, const char* key);

// "-url=": "downloadurl" = its value.
// "--stringtest": "stringtest" = "1".
void ApplyStartupSwitches(const TString& commandLine);

// The text of "--cheat" that becomes "cheatcode": what follows the switch and
// one separator in its argument ("--cheat=CODE"), or the next argument when
// the switch stands alone ("--cheat CODE"), which is then no option of its
// own. Empty when the switch is missing or nothing follows it.
TString ReadCheatCode(const TString& commandLine);

// "options=key=value&key=value": each pair of the argument is stored with
// SetConfig; the scan stops at a pair without "=" and at a blank in front of
// a pair; the last value takes the rest of the argument (blanks in a quoted
// argument included).
void ApplyOptions(const TString& commandLine);

// "-wd=": the working folder named in its value. Empty when absent.
TString ReadWorkingDirectory(const TString& commandLine);

// "-wnd=": the hexadecimal handle of the window to run inside. False when the
// switch is absent; a switch without digits gives handle 0.
bool ReadParentWindow(const TString& commandLine, uint64_t& handle);
