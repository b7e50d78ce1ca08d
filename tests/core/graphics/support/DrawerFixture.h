#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/graphics/QzMiniVecDraw.h"
#include "tests/core/support/RecordingRenderer.h"

// The vector drawer, installed, over the renderer and a recording display
// with a frame and 2D drawing open; test fixtures add it to their bases. The runs drawn come back from the
// recorded line lists, taken back to pixels with the drawer's default run
// offsets.
class DrawerFixture {
public:
    struct DrawnRun {
        int x0, x1, y;
        uint32_t argb;
        bool operator==(const DrawnRun&) const = default;
    };
    using Pixels = std::map<std::pair<int, int>, uint32_t>;

    DrawerFixture();
    ~DrawerFixture();
    DrawerFixture(const DrawerFixture&) = delete;
    DrawerFixture& operator=(const DrawerFixture&) = delete;

    // Ends the drawing and hands over the runs recorded since the last call.
    std::vector<DrawnRun> TakeRuns();
    // The colour of each pixel the runs cover, later runs over earlier ones.
    static Pixels Cover(const std::vector<DrawnRun>& runs);

    RecordingRenderer recording;
    TQzMiniVecDraw drawer;

private:
    size_t mTaken = 0;
};
