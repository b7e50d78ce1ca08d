#pragma once

#include <string>
#include <vector>

#include "tools/common/ScriptTokens.h"

// The script that defines the shared builders, inside the asset tree or its sources.
constexpr const char* kBuilderScript = "scripts/mainloop.lua";

// The windows a screen script builds, as the game builds them: the script
// run with the script runtime after the shared builders of ROOT's builder
// script (when there is one), every function the game would give it
// standing in as a window type that keeps the table it is called with. The
// windows come back as the tokens of a script that wrote each one out
// literally ("type{ key = value, ..., positional values }", keys in name
// order, a function or a value the game would have made as "nil"), each
// token on the line of FILE that made its window, so that a builder's
// window is read as if the script held it. False, with "file:line: what" as
// the error, for a script or builder script that does not compile or run.
bool BuiltWindowTokens(const std::string& root, const std::string& file, const std::string& text,
                       std::vector<TScriptToken>& tokens, std::string& error);
