/*
 * Installs the drawer over a recording renderer and turns the recorded line lists back into pixel
 * runs. TakeRuns ends the drawing, then reads on from mTaken, so a second call gives only newer
 * runs. Cover paints such runs into a map of pixels.
 */
#include "tests/core/graphics/support/DrawerFixture.h"

#include <cmath>

DrawerFixture::DrawerFixture()
{
    TQzMiniVecDraw::SetInstance(&drawer);
    recording.Renderer().BeginDraw(false);
    recording.Renderer().Begin2d();
}

DrawerFixture::~DrawerFixture() { TQzMiniVecDraw::SetInstance(nullptr); }

std::vector<DrawerFixture::DrawnRun> DrawerFixture::TakeRuns()
{
    drawer.EndDrawing();
    std::vector<DrawnRun> runs;
    const auto& draws = recording.Display().draws;
    for (; mTaken < draws.size(); ++mTaken) {
        const auto& vertices = draws[mTaken].vertices;
        // Vertices come in pairs, a run's start and end. Taking off 0.25 before rounding turns
        // 3.25 back into 3.
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            runs.push_back({int(std::lround(vertices[i].position.x - 0.25f)),
                            int(std::lround(vertices[i + 1].position.x - 0.25f)),
                            int(std::lround(vertices[i].position.y - 0.25f)), vertices[i].diffuse.argb});
        }
    }
    return runs;
}

DrawerFixture::Pixels DrawerFixture::Cover(const std::vector<DrawnRun>& runs)
{
    Pixels pixels;
    for (const DrawnRun& run : runs)
        for (int x = run.x0; x < run.x1; ++x)
            pixels[{x, run.y}] = run.argb;
    return pixels;
}
