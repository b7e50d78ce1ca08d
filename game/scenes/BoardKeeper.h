#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/String.h"

// A board as the game state keeps it: each key with its text.
using TBoardTexts = std::vector<std::pair<const char*, TString>>;

// Which window keeps a screen's board (and its skip's charge) in the game
// state: the window of the screen opened last. A screen entered again while
// its window still stands (the map's place of the screen clicked over it)
// makes the new window before the old one is deleted, between events: the
// old one hands over as the new one opens, writing what it holds at once so
// that the new one reads it, and writes nothing after, so that no older
// window's board can come back over a newer one's.
class TBoardKeeper {
public:
    // What the window writes when a newer window of its screen takes over.
    explicit TBoardKeeper(std::function<void()> handOver) : mHandOver(std::move(handOver)) {}
    // A keeper that goes without Leave stops keeping all the same.
    ~TBoardKeeper();
    TBoardKeeper(const TBoardKeeper&) = delete;
    TBoardKeeper& operator=(const TBoardKeeper&) = delete;

    // The window opened as the screen's: the window that kept it hands over
    // first.
    void TakeOver(int32_t screen);
    bool Keeps() const { return mScreen >= 0; }
    // The screen it keeps; -1 while it keeps none.
    int32_t Screen() const { return mScreen; }
    // A newer window of the screen took over: what this one laid out for
    // its board is the newer one's now.
    bool HandedOver() const { return mHandedOver; }
    // While the window keeps its screen: writes each text that changed
    // since it last wrote it (all of them the first time), so that a board
    // is written as it changes, not only when its window goes.
    void Keep(const TBoardTexts& texts);
    // The window goes: whether it kept its screen until now.
    bool Leave();

private:
    std::function<void()> mHandOver;
    int32_t mScreen = -1;
    bool mHandedOver = false;
    std::map<std::string, TString> mWritten;
};
