#include "tools/composer/DrawingAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/Base64.h"
#include "tools/common/FileBytes.h"
#include "tools/composer/SvgRenderer.h"
#include "tools/imaging/ImageResample.h"

namespace {

// Sheets stay well inside what the PNG reader takes, and small enough that
// one decoded sheet is a modest amount of memory.
constexpr int kSheetSide = 1024;
constexpr int kFirstLookCell = 128;
// First-look pixels kept around a drawing's visible part, so the second,
// finer look loses nothing faint that the coarse one missed.
constexpr int kMargin = 3;

struct TCell {
    size_t sheet = 0;
    TPixelBox box;
};

// Cells laid out in rows, left to right, on as many sheets as they need;
// each cell shows its drawing through a view box, clipped to the cell.
class TSheets {
public:
    TCell Add(int w, int h, const std::string& viewBox, const std::string& dataUri)
    {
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
        const TCell cell{sheets.size() - 1, {x, y, w, h}};
        sheet.body += "<svg x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(w) +
                      "' height='" + std::to_string(h) + "' viewBox='" + viewBox +
                      "' preserveAspectRatio='none'><image width='" + std::to_string(kFirstLookCell) + "' height='" +
                      std::to_string(kFirstLookCell) + "' xlink:href='" + dataUri + "'/></svg>\n";
        sheet.width = std::max(sheet.width, x + w);
        sheet.height = std::max(sheet.height, y + h);
        x += w + 1;
        rowHeight = std::max(rowHeight, h);
        return cell;
    }

    size_t Count() const { return sheets.size(); }

    bool Render(size_t index, TImage& image, std::string& error) const
    {
        const TSheet& sheet = sheets[index];
        const std::string w = std::to_string(sheet.width), h = std::to_string(sheet.height);
        const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                "width='" + w + "' height='" + h + "'>\n" + sheet.body + "</svg>\n";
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

private:
    struct TSheet {
        std::string body;
        int width = 0, height = 0;
    };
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
    const std::string prefix = "data:image/svg+xml;base64,";
    uri.assign(prefix.size() + size_t(Base64EncodedLength(int(bytes.size()))), '\0');
    std::copy(prefix.begin(), prefix.end(), uri.begin());
    Base64Encode(uri.data() + prefix.size(), bytes.data(), int(bytes.size()));
    return true;
}

}  // namespace

void DrawingAtlas::Want(const std::string& path, int width, int height)
{
    auto [found, isNew] = drawings.try_emplace(path);
    if (isNew && !DataUri(path, found->second.dataUri, found->second.error))
        found->second.dataUri.clear();
    renderings.try_emplace({path, width, height});
}

void DrawingAtlas::Render()
{
    FindWhereDrawingsLie();
    RenderVisibleParts();
}

void DrawingAtlas::FindWhereDrawingsLie()
{
    struct TPlaced {
        const std::string* path;
        TDrawing* drawing;
        TCell cell;
    };
    TSheets sheets;
    std::vector<TPlaced> placed;
    const std::string wholeCell = ViewBox(0, 0, kFirstLookCell, kFirstLookCell);
    for (auto& [path, drawing] : drawings)
        if (drawing.error.empty())
            placed.push_back({&path, &drawing, sheets.Add(kFirstLookCell, kFirstLookCell, wholeCell, drawing.dataUri)});
    for (size_t index = 0; index < sheets.Count(); ++index) {
        TImage sheet;
        std::string error;
        const bool rendered = sheets.Render(index, sheet, error);
        for (TPlaced& one : placed) {
            if (one.cell.sheet != index)
                continue;
            if (!rendered) {
                one.drawing->error = error;
                continue;
            }
            const TPixelBox seen = FindOpaqueBox(Crop(sheet, one.cell.box));
            one.drawing->seen = seen;
            if (seen.w == 0)
                one.drawing->error = *one.path + " draws nothing";
        }
    }
}

void DrawingAtlas::RenderVisibleParts()
{
    struct TPlaced {
        const TSize* size;
        TRendering* rendering;
        TCell cell;
    };
    TSheets sheets;
    std::vector<TPlaced> placed;
    for (auto& [size, rendering] : renderings) {
        const auto& [path, width, height] = size;
        const TDrawing& drawing = drawings.at(path);
        if (!drawing.error.empty()) {
            rendering.error = drawing.error;
            continue;
        }
        const TPixelBox& seen = drawing.seen;
        const double viewW = seen.w + 2 * kMargin, viewH = seen.h + 2 * kMargin;
        double scale = width > 0 ? 2.0 * width / seen.w : 2.0 * height / seen.h;
        scale = std::min(scale, (kSheetSide - 1) / std::max(viewW, viewH));
        const int cellW = int(std::ceil(viewW * scale)), cellH = int(std::ceil(viewH * scale));
        const std::string viewBox = ViewBox(seen.x - kMargin, seen.y - kMargin, cellW / scale, cellH / scale);
        placed.push_back({&size, &rendering, sheets.Add(cellW, cellH, viewBox, drawing.dataUri)});
    }
    for (size_t index = 0; index < sheets.Count(); ++index) {
        TImage sheet;
        std::string error;
        const bool rendered = sheets.Render(index, sheet, error);
        for (TPlaced& one : placed) {
            if (one.cell.sheet != index)
                continue;
            if (!rendered) {
                one.rendering->error = error;
                continue;
            }
            const TImage part = Crop(sheet, one.cell.box);
            const TPixelBox box = FindOpaqueBox(part);
            if (box.w == 0) {
                one.rendering->error = std::get<0>(*one.size) + " draws nothing at its wanted size";
                continue;
            }
            const int width = std::get<1>(*one.size), height = std::get<2>(*one.size);
            const double scale = width > 0 ? double(width) / box.w : double(height) / box.h;
            const int w = std::max(1, int(box.w * scale + 0.5)), h = std::max(1, int(box.h * scale + 0.5));
            one.rendering->image = Resample(Crop(part, box), w, h);
        }
    }
}

bool DrawingAtlas::Take(const std::string& path, int width, int height, TImage& image, std::string& error) const
{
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
