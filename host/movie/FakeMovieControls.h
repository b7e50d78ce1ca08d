#pragma once
// A scripted movie control for tests: whether the hosting library loads,
// whether a control can be made, the version word, the answers of "Playing"
// in turn, the movie's variables, members whose calls fail, and a journal of
// every call in order. Outlives the controls it makes.

#include "host/movie/MovieControl.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class TFakeMovieControls : public IMovieControlProvider {
public:
    bool hostLoads = true;
    bool createFails = false;
    // Version 8.0.
    int32_t version = 0x00080000;
    // The answers of "Playing" in turn; the last one repeats. Empty: the
    // property cannot be read.
    std::vector<bool> playing{true};
    // What "GetVariable" answers ("undefined" for a name not here); "SetVariable"
    // stores here.
    std::map<std::string, std::string> variables;
    // Member names ("Movie", "Play", "GetVariable", ...) whose calls fail.
    std::set<std::string> failing;
    // The control's window was destroyed behind its host's back: every later
    // call fails.
    bool windowGone = false;
    // "LoadHost", "CreateControl 800x600 blocked", "Movie /path", "Loop 0",
    // "Playing", "Stop", "Play", "GetVariable name", "SetVariable name=value",
    // "FlashVersion", "BlockContextMenu", "Release"; failed calls too.
    std::vector<std::string> journal;
    // Controls alive now.
    int liveControls = 0;

    bool LoadHost() override;
    std::unique_ptr<IMovieControl> CreateControl(HWND parent, int width, int height, bool blockInput) override;

    // The journal's entries since the last call.
    std::vector<std::string> TakeJournal();
};
