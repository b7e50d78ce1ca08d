/*
 * Cuts a flat script list into rows of eight strings, reading it from front to back and leaving
 * the sprite of each row unset.
 */
#include "game/menus/SplashEntry.h"

#include <cstdint>

#include "core/script/LuaTable.h"
#include "core/script/ScriptValues.h"

std::vector<SplashEntry> SplashEntry::ReadRows(const TLuaTable& list)
{
    std::vector<SplashEntry> rows;
    const int64_t count = list.GetCount();
    // A list of 10 entries gives rows starting at 1 and 9; the second takes entries 9 and 10 and
    // leaves its other six strings empty.
    for (int64_t first = 1; first <= count; first += kCells) {
        SplashEntry row;
        // The order here is the order of the cells in the script list, so it must not be changed
        // alone.
        TString* const cells[kCells] = {&row.key,         &row.item,       &row.nextScreen, &row.closeName,
                                        &row.preloadList, &row.textConfig, &row.music,      &row.sound};
        bool any = false;
        for (int i = 0; i < kCells; ++i) {
            const int index = static_cast<int>(first + i);
            if (index > count || !list.GetAt(index))
                continue;
            any = true;
            *cells[i] = PopString(list.GetState());
        }
        // A list that claims more entries than it holds ends at its first
        // wholly missing row.
        if (!any)
            break;
        rows.push_back(row);
    }
    return rows;
}
