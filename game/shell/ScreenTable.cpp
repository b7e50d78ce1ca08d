/*
 * Searches the list of screens by id or by place on a map, and derives a screen's name and picture
 * path from its script path. The searches hand out pointers into the list itself, not copies.
 */
#include "game/shell/ScreenTable.h"

#include <algorithm>

std::string TScreenRow::Name() const
{
    const std::string folder = "scripts/", extension = ".lua";
    const std::string path = script ? script : "";
    // Keeps the subtraction below from wrapping: folder and extension take 8 + 4 = 12 characters,
    // so a path of 12 or fewer gives no name. "scripts/Chamber.lua" has 19, which leaves the 7 of
    // "Chamber".
    if (path.size() <= folder.size() + extension.size())
        return std::string();
    return path.substr(folder.size(), path.size() - folder.size() - extension.size());
}

std::string TScreenRow::Picture() const
{
    const std::string name = Name();
    return name.empty() ? std::string() : "images/backgrounds/" + name + "/" + name + ".png";
}

const TScreenRow* FindScreenRow(int32_t id)
{
    const std::span<const TScreenRow> screens = ScreenRows();
    const auto it = std::find_if(screens.begin(), screens.end(), [id](const TScreenRow& row) { return row.id == id; });
    return it == screens.end() ? nullptr : &*it;
}

TString ScreenScript(int32_t id)
{
    const TScreenRow* row = FindScreenRow(id);
    return row && row->script ? TString(row->script) : TString();
}

namespace {

bool IsAt(const TScreenRow& row, TScreenMap map, const char* window)
{
    return row.place.map == map && row.place.window && window && std::string(window) == row.place.window;
}

}  // namespace

const TScreenRow* FindScreenAtPlace(TScreenMap map, const char* window)
{
    const TScreenRow* found = nullptr;
    // A later row replaces the one found only if that one needs a key and the later one does not;
    // otherwise the first match stays.
    for (const TScreenRow& row : ScreenRows())
        if (IsAt(row, map, window) && (!found || (found->place.openedBy && !row.place.openedBy)))
            found = &row;
    return found;
}

const TScreenRow* FindSearchedAtPlace(TScreenMap map, const char* window)
{
    for (const TScreenRow& row : ScreenRows())
        if (IsAt(row, map, window) && row.place.searched)
            return &row;
    return nullptr;
}
