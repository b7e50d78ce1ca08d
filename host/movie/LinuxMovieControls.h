#pragma once
// The movie control service on Linux: no hosting library and no movie
// control exist here, so no control is ever made and the callers take their
// fallbacks (still pictures, skipped movies).

#include "host/movie/MovieControl.h"

class TLinuxMovieControls : public IMovieControlProvider {
public:
    bool LoadHost() override { return false; }
    std::unique_ptr<IMovieControl> CreateControl(HWND, int, int, bool) override { return nullptr; }
};
