// The screen table: what must hold of its rows for the game object, the
// maps and the temples that read them.

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/shell/GameSize.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScreenTable.h"
#include "tests/support/FileContents.h"

namespace {

std::string ReadAsset(const std::string& path) { return FileContents(std::string(TW_SOURCE_DIR) + "/assets/" + path); }

bool IsProgressKey(const std::string& name)
{
    for (const TProgressKey& key : kProgressKeys)
        if (name == key.name)
            return true;
    return false;
}

// The script that builds the map: the chapter map's, or the travel map's,
// whose layouts are the museum, the village and the temples.
std::string MapScript(TScreenMap map) { return ScreenScript(map == TScreenMap::Chapter ? 30001 : 30002).CStr(); }

TEST(ScreenTable, IdsAreUniqueAndEveryScriptIsInTheAssets)
{
    std::set<int32_t> ids;
    for (const TScreenRow& row : ScreenRows()) {
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(ids.insert(row.id).second) << "twice";
        EXPECT_EQ(FindScreenRow(row.id), &row);
        // A screen with a window type has a script that builds it, and the
        // other way round.
        EXPECT_EQ(row.windowType != nullptr, row.script != nullptr);
        if (!row.script)
            continue;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(TW_SOURCE_DIR) + "/assets/" + row.script))
            << row.script;
        EXPECT_EQ(ScreenScript(row.id), TString(row.script));
    }
    EXPECT_EQ(FindScreenRow(12345), nullptr);
    EXPECT_EQ(ScreenScript(12345), TString());
    EXPECT_EQ(ScreenScript(10020), TString());
}

TEST(ScreenTable, TheScriptNamesTheScreenAndItsPicture)
{
    EXPECT_EQ(FindScreenRow(10007)->Name(), "storageroom");
    EXPECT_EQ(FindScreenRow(10007)->Picture(), "images/backgrounds/storageroom/storageroom.png");
    EXPECT_EQ(FindScreenRow(10020)->Name(), "");
    EXPECT_EQ(FindScreenRow(10020)->Picture(), "");
}

// A place is a window its map's script makes, or a fixed area on the screen;
// the key that opens a place is a progress key; of two screens at a place,
// a key opens the later.
TEST(ScreenTable, EveryMapPlaceIsOnItsMap)
{
    for (const TScreenRow& row : ScreenRows()) {
        const TScreenPlace& place = row.place;
        if (place.map == TScreenMap::None)
            continue;
        SCOPED_TRACE(row.id);
        EXPECT_TRUE(place.window || place.HasArea());
        if (place.window) {
            EXPECT_NE(ReadAsset(MapScript(place.map)).find("name = \"" + std::string(place.window) + "\""),
                      std::string::npos)
                << place.window;
        }
        if (place.HasArea()) {
            EXPECT_TRUE(place.area.left >= 0 && place.area.left < place.area.right && place.area.right <= kGameWidth);
            EXPECT_TRUE(place.area.top >= 0 && place.area.top < place.area.bottom && place.area.bottom <= kGameHeight);
        }
        if (place.openedBy) {
            EXPECT_TRUE(IsProgressKey(place.openedBy)) << place.openedBy;
        }
        if (!place.window)
            continue;
        const TScreenRow* first = FindScreenAtPlace(place.map, place.window);
        ASSERT_NE(first, nullptr);
        if (first != &row) {
            EXPECT_TRUE(place.openedBy) << "two screens at " << place.window << " that no key tells apart";
        }
    }
}

}  // namespace
