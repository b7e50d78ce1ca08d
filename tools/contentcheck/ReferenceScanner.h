#pragma once

#include <string>
#include <vector>

#include "tools/common/ScriptTokens.h"
#include "tools/contentcheck/ReferenceRules.h"

// One name found in a script, with where it was found.
struct TReference {
    TReferenceKind kind;
    std::string name;
    std::string file;
    int line = 0;
};

// The names that the rules pick out of a script's tokens. Only string
// literals count: a name built at run time is not seen.
void ScanReferences(const std::string& file, const std::vector<TScriptToken>& tokens,
                    std::vector<TReference>& references);
