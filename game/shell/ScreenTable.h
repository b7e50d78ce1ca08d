#pragma once

#include <cstdint>
#include <map>

#include "core/base/String.h"

// The screens by id and the script that builds each: -1 the main menu, 10001
// to 10026 the scenes (10020 has none), 20001 to 20009 and 20020 to 20025 the
// puzzles and mini-games, 30001 and 30002 the maps.
class CScreenTable {
public:
    CScreenTable();

    // The screen's script; empty for an id that is not in the table.
    TString GetScript(int32_t id) const;
    size_t GetCount() const { return mScripts.size(); }

private:
    std::map<int32_t, TString> mScripts;
};
