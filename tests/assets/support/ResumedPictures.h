#pragma once
// The playthrough's pictures of a screen before a close and after the
// resume, compared: the frames of the screen's own windows at rest (the
// boxes over them hidden while they are taken, the pointer out of the
// window), a few passes apart, so that what moves by itself (leaves, glows,
// water, a looping animation) is seen moving and left out; the Skips, whose
// charge their own test follows, are left out too. A box over the
// screen stops its steps: what moves by itself then stands still wherever
// the box found it, and a few more pixels may differ.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Rect.h"
#include "host/graphics/pixels/ArgbImage.h"
#include "tests/assets/support/WalkthroughDriver.h"

class ResumedPictures : public WalkthroughDriver {
public:
    // The screens of the screen table that are puzzles or mini-games by
    // their kind, or whose window is a puzzle window by its class: their
    // pictures are their boards', compared by PuzzleBoardsHoweverLeftTest.
    static std::set<int32_t> PuzzleScreens();

protected:
    struct TFrames {
        std::vector<TArgbImage> frames;
        // A box lay over the screen.
        bool covered = false;
        // Where the Skips lie.
        std::vector<TRect> leftOut;
    };

    // Once nothing flies and no effect runs: the frames.
    TFrames FramesAtRest();
    // Whether the first frames differ but where either side saw something
    // move, by more pixels than what stood still under a box may; the two
    // pictures and the differing pixels marked are kept in the output
    // folder under the name.
    ::testing::AssertionResult DrawnAlike(const TFrames& before, const TFrames& after, const std::string& name);

private:
    void AwaitRest();
    TArgbImage ScreenFrame(TFrames& taken);
};
