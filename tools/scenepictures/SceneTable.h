#pragma once

#include <string>
#include <vector>

// A picture a scene table places: a "BGlayers" record (layer, picture, x,
// y) or a "sprites" record (picture, x, y, layer, kind; kind 0 a still).
struct TPlacedPicture {
    std::string picture;
    int x = 0, y = 0, layer = 0, kind = 0;
    int line = 0;
};

// An "ItemList" record, of the twelve values those the build uses.
struct TSceneItem {
    std::string name, sprite, inventory;
    int x = 0, y = 0, layer = 0, state = 0, inScene = 0;
    int line = 0;
};

// What the build reads of a screen's scene table: the keys of the screen's
// window (the table whose "name" is the screen's) that say how the scene
// draws at its start. Numbers are whole, from -4096 to 4096; picture names
// are paths inside the asset tree.
struct TSceneTable {
    std::string file, screen;
    // Made by a shared builder and read as built (ReadScreenTable).
    bool built = false;
    // The window table's line.
    int line = 0;
    // The script names the screen's own picture,
    // "images/backgrounds/SCREEN/SCREEN", somewhere.
    bool namesOwnPicture = false;
    // "w", "h" (0 when not given).
    int width = 0, height = 0;
    // "bgimage", centred in "BGx", "BGy", "BGw", "BGh".
    std::string background;
    int backgroundX = 0, backgroundY = 0, backgroundWidth = 0, backgroundHeight = 0, backgroundLine = 0;
    std::vector<TPlacedPicture> layers, stills;
    // "startsHidden": the numbers of the background layers the scene keeps
    // hidden until play shows them (an open door), left out of the screen
    // picture; the game does not read it.
    std::vector<int> hiddenLayers;
    // A puzzle's pieces on their tray, "fecniSprites" (picture, left, top,
    // width, height): x, y the rectangle's middle (integer halves), where
    // the piece's picture is centred; the puzzle holds six.
    std::vector<TPlacedPicture> pieces;
    // A picture puzzle's pieces on a grid, "PuzzleItems" (each piece's
    // numbers, of which the last four are its home row, home column, left
    // and top, then its picture under "images/sprites/"): x, y the corner
    // of the piece's home cell; its net, "PuzzleNet", laid with its corner
    // on the first piece's; and its light, "PuzzleLight", laid over all at
    // the window's corner.
    std::vector<TPlacedPicture> planPieces;
    std::string net, light;
    int netLine = 0, lightLine = 0;
    std::vector<TSceneItem> items;
};

// Reads the screen's window table out of a script's text; false, with
// "file:line: what is wrong" on the error output, for a table the build
// cannot read (no window of the screen's name, a value of the wrong kind, a
// list of broken records, a number out of bounds, a key given twice).
bool ReadSceneTable(const std::string& file, const std::string& text, const std::string& screen, TSceneTable& table);

// ReadSceneTable for a screen whose window a shared builder of
// SOURCES/scripts/mainloop.lua may make: when the script's text holds no
// window table of the screen's name, the table is read as the script builds
// it (BuiltWindows.h), every complaint at the line that called the builder.
bool ReadScreenTable(const std::string& sources, const std::string& file, const std::string& text,
                     const std::string& screen, TSceneTable& table);
