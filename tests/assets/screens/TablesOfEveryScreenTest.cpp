// The tables a screen needs besides its row of the screen table, each
// walked over every screen from the sources and the built tree, no game
// run: a failure names the table and the screen that has no row there
// ("TABLE: no row for screen ID (NAME)"). The windows of the places the
// maps offer stand in the maps' scripts, the chapter map's and the
// village's pictures under the pointer are made by the maps' rules, each box of a scene has its glow
// in the built tree, and each puzzle its player.
// The other tables' own checks run as fast: the maps' rows in
// tests/game/maps (MapPlaceRows), the classes in tests/game/app
// (ScreenCatalogue), and here the lit places (LitMapPlaces), the drawn
// places of the boxes (PlacesTakeTheirThings), the uses of things
// (ThingsSpentRows) and the claims (ClaimsTable).

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/maps/ChapterPlaces.h"
#include "game/maps/MapPlaces.h"
#include "game/scenario/GameItem.h"
#include "game/shell/ScreenTable.h"
#include "tests/assets/solver/ScreenPuzzles.h"
#include "tests/assets/support/BuiltAssets.h"
#include "tools/common/FileBytes.h"
#include "tools/scenepictures/SceneTable.h"

namespace {

const std::string kSources = std::string(TW_SOURCE_DIR) + "/";

std::string SourceText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(kSources + path, bytes, error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

std::string NoRow(const std::string& table, const TScreenRow& row, const std::string& what)
{
    return table + ": no row for screen " + std::to_string(row.id) + " (" + row.Name() + "): " + what;
}

const TChapterPlace* ChapterPlaceOf(const TScreenRow& row)
{
    for (const TChapterPlace& place : ChapterPlaces())
        if (row.place.map == TScreenMap::Chapter && row.place.window && std::string(place.window) == row.place.window)
            return &place;
    return nullptr;
}

TEST(TablesOfEveryScreen, TheMapsScriptsHoldTheWindowOfEachPlace)
{
    const std::string chapterMap = "assets/scripts/chapter01maps.lua";
    const std::string travelMap = "assets/scripts/museummap.lua";
    const std::string chapterScript = SourceText(chapterMap);
    const std::string travelScript = SourceText(travelMap);
    for (const TScreenRow& row : ScreenRows()) {
        if (!row.place.window)
            continue;
        const bool chapter = row.place.map == TScreenMap::Chapter;
        std::vector<std::string> windows = {row.place.window};
        if (const TChapterPlace* place = ChapterPlaceOf(row); place && place->seal)
            windows.push_back(place->seal);
        for (const std::string& window : windows)
            EXPECT_NE((chapter ? chapterScript : travelScript).find("name = \"" + window + "\""), std::string::npos)
                << NoRow(chapter ? chapterMap : travelMap, row, "the window " + window);
    }
}

// The pictures a map's frame shows under the pointer: the chapter map's
// places' (each with its own or none), and one for each of the village's.
TEST(TablesOfEveryScreen, TheMapsRulesMakeThePlacesPictures)
{
    const std::string rulesFile = "assets/images/backgrounds/maps/maps.rules";
    const std::string rules = SourceText(rulesFile);
    for (const TScreenRow& row : ScreenRows()) {
        std::vector<const char*> pictures;
        if (const TChapterPlace* place = ChapterPlaceOf(row))
            pictures = {place->picture, place->pictureWhenDone};
        const TMapPlace* villagePlace =
            row.place.map == TScreenMap::Village ? FindPlaceOfScreen(VillagePlaces(), row.id) : nullptr;
        if (villagePlace && villagePlace->screen == &row) {
            EXPECT_TRUE(villagePlace->picture)
                << NoRow("the village's places (game/maps/MapPlaces.cpp)", row,
                         std::string("the place ") + villagePlace->window + " has no picture");
            pictures.push_back(villagePlace->picture);
        }
        for (const char* picture : pictures)
            EXPECT_TRUE(!picture || rules.find("fit " + std::string(picture) + ".png ") != std::string::npos)
                << NoRow(rulesFile, row, std::string("no fit line makes ") + picture + ".png");
    }
}

// A box (an item that takes a carried thing) glows by its picture under
// "images/effects/", which its scene's pictures' rules make.
TEST(TablesOfEveryScreen, EveryBoxHasItsGlow)
{
    for (const TScreenRow& row : ScreenRows()) {
        if (!row.script)
            continue;
        TSceneTable table;
        ASSERT_TRUE(ReadScreenTable(kSources + "assets", row.script, SourceText(std::string("assets/") + row.script),
                                    row.Name(), table))
            << row.script;
        for (const TSceneItem& item : table.items) {
            const std::string glow = "images/effects/" + item.inventory + ".png";
            EXPECT_TRUE(item.state != CGameItem::kStateBox ||
                        (!item.inventory.empty() && std::filesystem::exists(kBuiltAssets + "/" + glow)))
                << NoRow("the glows of images/effects/ (the rules of the scene's sprites)", row,
                         "the box " + item.name + " has no " + (item.inventory.empty() ? "glow named" : glow));
        }
    }
}

TEST(TablesOfEveryScreen, EveryPuzzleHasItsPlayer)
{
    for (const TScreenRow& row : ScreenRows()) {
        const bool puzzle = row.kind == TScreenKind::Puzzle || row.kind == TScreenKind::MiniGame;
        EXPECT_TRUE(!row.script || !puzzle || FindScreenPuzzle(row.id))
            << NoRow("the puzzles' players (tests/assets/solver/ScreenPuzzles.cpp)", row, "no player solves it");
    }
}

}  // namespace
