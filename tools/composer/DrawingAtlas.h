#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tools/imaging/Image.h"

// Drawings cut to their visible part at wanted sizes, rendered many at a
// time: starting rsvg-convert costs more than rendering most clip art, so
// a scene's drawings share a few sheets instead of two runs each. A first
// sheet shows every drawing whole in a square cell, to find where on its
// page it lies; a second holds just those parts at twice the wanted size,
// shrunk afterwards for clean edges.
class DrawingAtlas {
public:
    // A drawing wanted width wide (or height high, when width is 0).
    void Want(const std::string& path, int width, int height);
    // Renders every drawing wanted so far; failures are kept per drawing.
    // False, with the reason, when rsvg-convert cannot draw the sheets'
    // nested drawings at all.
    bool Render(std::string& error);
    // The drawing as rendered, or false with what went wrong.
    bool Take(const std::string& path, int width, int height, TImage& image, std::string& error) const;

private:
    struct TDrawing {
        std::string dataUri;
        TPixelBox seen;  // in its cell of the first sheet
        std::string error;
    };
    struct TRendering {
        TImage image;
        std::string error;
    };
    using TSize = std::tuple<std::string, int, int>;

    void FindWhereDrawingsLie();
    void RenderVisibleParts();

    std::map<std::string, TDrawing> drawings;
    std::map<TSize, TRendering> renderings;
    // Sheets are laid out in the order drawings were wanted, never in the
    // order of their paths: where a drawing lies on a sheet shifts its edge
    // pixels, and the source tree's folder must not change the pictures.
    std::vector<std::string> drawingsWanted;
    std::vector<TSize> renderingsWanted;
};
