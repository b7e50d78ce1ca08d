/*
 * Renders SVG drawings at chosen sizes, packing them on shared sheets so that the renderer runs
 * once a sheet and not once a drawing. Want collects drawings and sizes, Render draws them in two
 * passes, and Take hands out the results, so they have to be called in that order. The first pass
 * finds where each drawing has visible pixels; the second draws that part enlarged, crops it and
 * scales it to the wanted size. Both passes fill a TSheets and get their cells back through
 * callbacks. An error stays with its drawing or size until Take reports it.
 */
#include "tools/composer/DrawingAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/common/FileBytes.h"
#include "tools/composer/SvgRenderer.h"
#include "tools/imaging/ImageResample.h"

namespace {

// Sheets stay well inside what the PNG reader takes, and small enough that
// one decoded sheet is a modest amount of memory.
constexpr int kSheetSide = 1024;
// Side of a first-look cell, and also the size at which Add places each drawing, so a first-look
// pixel equals one view box unit.
constexpr int kFirstLookCell = 128;
// First-look pixels kept around a drawing's visible part, so the second,
// finer look loses nothing faint that the coarse one missed.
constexpr int kMargin = 3;

// What a cell's owner is told once its sheet is drawn: the part of the
// sheet under the cell, or why the sheet could not be drawn.
using TCellDone = std::function<void(const TImage& part, const std::string& error)>;

// Cells laid out in rows, left to right, on as many sheets as they need;
// each cell shows its drawing through a view box, clipped to the cell.
class TSheets {
public:
    void Add(int w, int h, const std::string& viewBox, const std::string& dataUri, TCellDone done)
    {
        // A cell must fit kSheetSide both ways, as this only wraps. With 128-pixel cells and the
        // gap of 1, x reaches 903 after seven; 903 + 128 is over 1024, so the eighth starts a row
        // at y = 129.
        if (x + w > kSheetSide) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        if (sheets.empty() || y + h > kSheetSide) {
            sheets.emplace_back();
            x = y = rowHeight = 0;
        }
        TSheet& sheet = sheets.back();
        sheet.cells.push_back({{x, y, w, h}, std::move(done)});
        sheet.body += "<svg x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(w) +
                      "' height='" + std::to_string(h) + "' viewBox='" + viewBox +
                      "' preserveAspectRatio='none'><image width='" + std::to_string(kFirstLookCell) + "' height='" +
                      std::to_string(kFirstLookCell) + "' xlink:href='" + dataUri + "'/></svg>\n";
        sheet.width = std::max(sheet.width, x + w);
        sheet.height = std::max(sheet.height, y + h);
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
    }

    // Draws one sheet at a time, so that only one is ever held decoded.
    void RenderAll() const
    {
        for (const TSheet& sheet : sheets) {
            TImage image;
            std::string error;
            // Each cell's callback runs even if its sheet failed, with an empty image and the
            // reason.
            const bool rendered = Render(sheet, image, error);
            for (const TCell& cell : sheet.cells)
                cell.done(rendered ? Crop(image, cell.box) : TImage(), rendered ? std::string() : error);
        }
    }

private:
    struct TCell {
        TPixelBox box;
        TCellDone done;
    };
    struct TSheet {
        std::string body;
        int width = 0, height = 0;
        std::vector<TCell> cells;
    };

    static bool Render(const TSheet& sheet, TImage& image, std::string& error)
    {
        const std::string w = std::to_string(sheet.width), h = std::to_string(sheet.height);
        const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                "width='" +
                                w + "' height='" + h + "'>\n" + sheet.body + "</svg>\n";
        if (!RenderSvgText(svg, 0, 0, image, error))
            return false;
        // Cells are cut from the sheet by position, so a sheet of any other
        // size cannot be trusted.
        if (image.width != sheet.width || image.height != sheet.height) {
            error = "rsvg-convert drew a sheet of the wrong size";
            return false;
        }
        return true;
    }

    std::vector<TSheet> sheets;
    int x = 0, y = 0, rowHeight = 0;
};

std::string ViewBox(double x, double y, double w, double h)
{
    char text[128];
    std::snprintf(text, sizeof text, "%.5f %.5f %.5f %.5f", x, y, w, h);
    return text;
}

bool DataUri(const std::string& path, std::string& uri, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    uri = SvgDataUri(bytes.data(), bytes.size());
    return true;
}

}  // namespace

void DrawingAtlas::Want(const std::string& path, int width, int height)
{
    auto [found, isNew] = drawings.try_emplace(path);
    // A drawing is read once however many sizes are wanted. A read error is kept here and passed
    // on to each of those sizes.
    if (isNew) {
        drawingsWanted.push_back(path);
        if (!DataUri(path, found->second.dataUri, found->second.error))
            found->second.dataUri.clear();
    }
    if (renderings.try_emplace({path, width, height}).second)
        renderingsWanted.push_back({path, width, height});
}

bool DrawingAtlas::Render(std::string& error)
{
    if (!drawings.empty() && !CanDrawNestedDrawings(error))
        return false;
    // The second pass needs the boxes the first one finds. True means only that the passes ran;
    // single drawings may still have failed.
    FindWhereDrawingsLie();
    RenderVisibleParts();
    return true;
}

void DrawingAtlas::FindWhereDrawingsLie()
{
    TSheets sheets;
    const std::string wholeCell = ViewBox(0, 0, kFirstLookCell, kFirstLookCell);
    for (const std::string& path : drawingsWanted) {
        TDrawing& drawing = drawings.at(path);
        if (!drawing.error.empty())
            continue;
        // The callback holds references into drawingsWanted and drawings, which stay in place
        // until RenderAll below has run it.
        sheets.Add(kFirstLookCell, kFirstLookCell, wholeCell, drawing.dataUri,
                   [&path, &drawing](const TImage& part, const std::string& error) {
                       drawing.error = error;
                       drawing.seen = FindOpaqueBox(part);
                       if (error.empty() && drawing.seen.w == 0)
                           drawing.error = path + " draws nothing";
                   });
    }
    sheets.RenderAll();
}

void DrawingAtlas::RenderVisibleParts()
{
    TSheets sheets;
    for (const TSize& size : renderingsWanted) {
        TRendering& rendering = renderings.at(size);
        const auto& [path, width, height] = size;
        const TDrawing& drawing = drawings.at(path);
        if (!drawing.error.empty()) {
            rendering.error = drawing.error;
            continue;
        }
        const TPixelBox& seen = drawing.seen;
        const double viewW = seen.w + 2 * kMargin, viewH = seen.h + 2 * kMargin;
        // Drawn at twice the wanted size, to be reduced afterwards. A seen box of 100x50 wanted
        // 200 wide has a view of 106x56 and scale 4, so its cell is 424x224.
        double scale = width > 0 ? 2.0 * width / seen.w : 2.0 * height / seen.h;
        // Large sizes are capped to fit a sheet; the 1 taken off leaves room for rounding up.
        scale = std::min(scale, (kSheetSide - 1) / std::max(viewW, viewH));
        const int cellW = int(std::ceil(viewW * scale)), cellH = int(std::ceil(viewH * scale));
        // The view is recomputed from the rounded cell, so both axes keep the same scale instead
        // of being stretched by the rounding.
        const std::string viewBox = ViewBox(seen.x - kMargin, seen.y - kMargin, cellW / scale, cellH / scale);
        sheets.Add(cellW, cellH, viewBox, drawing.dataUri,
                   [&size, &rendering](const TImage& part, const std::string& error) {
                       rendering.error = error;
                       if (!error.empty())
                           return;
                       const TPixelBox box = FindOpaqueBox(part);
                       if (box.w == 0) {
                           rendering.error = std::get<0>(size) + " draws nothing at its wanted size";
                           return;
                       }
                       const int width = std::get<1>(size), height = std::get<2>(size);
                       // Scaled by the box found in this finer look, so the visible part, without
                       // its margin, gets the wanted width, or the height if no width is given.
                       const double scale = width > 0 ? double(width) / box.w : double(height) / box.h;
                       // A thin drawing could round to 0: a 400x1 box at width 50 gives 0.125 +
                       // 0.5, cut to 0, and is kept at 1.
                       const int w = std::max(1, int(box.w * scale + 0.5)), h = std::max(1, int(box.h * scale + 0.5));
                       rendering.image = Resample(Crop(part, box), w, h);
                   });
    }
    sheets.RenderAll();
}

bool DrawingAtlas::Take(const std::string& path, int width, int height, TImage& image, std::string& error) const
{
    // Width and height must be the pair passed to Want. On false, image is left alone.
    auto found = renderings.find({path, width, height});
    if (found == renderings.end()) {
        error = path + " was not rendered at that size";
        return false;
    }
    if (!found->second.error.empty()) {
        error = found->second.error;
        return false;
    }
    image = found->second.image;
    return true;
}
