#include "tools/contentcheck/ListLikeness.h"

#include <algorithm>
#include <cmath>

#include "game/scenario/ListPicture.h"
#include "tools/contentcheck/SceneTables.h"
#include "tools/imaging/PngCodec.h"

namespace {

constexpr float kSolidAlpha = 0.5f;
// Inside a wash of the ink, a line is drawn in full ink.
constexpr float kLineAlpha = 0.85f;
constexpr int kSquare = 64;
constexpr int kAlikePercent = 90;
// Inner lines are drawn over a wash: a shape all in full ink has none.
constexpr int kLeastLinesPercent = 10;
constexpr int kMostLinesPercent = 90;

// A list picture's shape in the square, stretched over it (a disc and an
// oval alike) and fitted whole into it, and how much of its inside is
// drawn in lines.
struct TShape {
    std::string name;
    int line = 0;
    std::vector<bool> stretched, fitted;
    int64_t inside = 0, lines = 0;
};

bool Solid(const TImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y)[3] >= kSolidAlpha;
}

bool ShapeOf(const TImage& image, TShape& shape)
{
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Solid(image, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
                const bool inside = Solid(image, x - 1, y) && Solid(image, x + 1, y) && Solid(image, x, y - 1) &&
                                    Solid(image, x, y + 1);
                shape.inside += inside ? 1 : 0;
                shape.lines += inside && image.At(x, y)[3] >= kLineAlpha ? 1 : 0;
            }
    if (right < 0)
        return false;
    const double width = right - left + 1, height = bottom - top + 1;
    // The stretched shape, and the shape fitted whole into the square,
    // centred.
    const double scale = std::max(width, height) / kSquare;
    const double fitLeft = left + width / 2 - scale * kSquare / 2, fitTop = top + height / 2 - scale * kSquare / 2;
    shape.stretched.resize(size_t(kSquare) * kSquare);
    shape.fitted.resize(size_t(kSquare) * kSquare);
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            const size_t cell = size_t(y) * kSquare + size_t(x);
            shape.stretched[cell] =
                Solid(image, left + int((x + 0.5) * width / kSquare), top + int((y + 0.5) * height / kSquare));
            shape.fitted[cell] =
                Solid(image, int(std::floor(fitLeft + (x + 0.5) * scale)), int(std::floor(fitTop + (y + 0.5) * scale)));
        }
    return true;
}

// Percent of the two shapes' pixels together that both cover.
int OverlapPercent(const std::vector<bool>& a, const std::vector<bool>& b)
{
    int64_t both = 0, either = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i] ? 1 : 0;
        either += a[i] || b[i] ? 1 : 0;
    }
    return either > 0 ? int(both * 100 / either) : 0;
}

// The plain shapes a stretched outline may be: the filled square and the
// disc inside it.
std::vector<std::pair<std::string, std::vector<bool>>> PlainShapes()
{
    std::vector<bool> box(size_t(kSquare) * kSquare, true), disc(box.size());
    for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x) {
            const double dx = (x + 0.5) / kSquare - 0.5, dy = (y + 0.5) / kSquare - 0.5;
            disc[size_t(y) * kSquare + size_t(x)] = dx * dx + dy * dy <= 0.25;
        }
    return {{"a plain box", box}, {"a plain disc or oval", disc}};
}

std::string Place(const TSceneTable& table, int line) { return table.file + ":" + std::to_string(line); }

void CheckScene(const std::string& root, const TSceneTable& table, std::vector<std::string>& complaints)
{
    static const auto plain = PlainShapes();
    std::vector<TShape> shapes;
    std::vector<std::string> pictures;
    for (const TSceneItem& item : table.items) {
        // A state 99 item is set in its place, never asked for.
        if (!IsListedItem(item.sprite.c_str(), item.state, item.inScene) || item.state == kItemStateUnlisted)
            continue;
        const std::string picture = "images/listsprites/" + std::string(ListSpriteName(item.sprite.c_str()).CStr());
        if (std::find(pictures.begin(), pictures.end(), picture) != pictures.end())
            continue;
        pictures.push_back(picture);
        TImage image;
        std::string error;
        TShape shape;
        shape.name = item.name;
        shape.line = item.line;
        // A missing list picture is the scene stage's complaint.
        if (!ReadPng(root + "/" + picture + ".png", image, error) || !ShapeOf(image, shape))
            continue;
        const bool lined = shape.lines * 100 >= shape.inside * kLeastLinesPercent &&
                           shape.lines * 100 <= shape.inside * kMostLinesPercent;
        for (const auto& [what, cells] : plain) {
            const int overlap = OverlapPercent(shape.stretched, cells);
            if (overlap >= kAlikePercent && !lined)
                complaints.push_back(Place(table, item.line) + ": the list picture of " + item.name + " is " + what +
                                     " (" + std::to_string(overlap) + "%) without inner lines to name it");
        }
        for (const TShape& other : shapes) {
            const int overlap = OverlapPercent(shape.fitted, other.fitted);
            if (overlap >= kAlikePercent)
                complaints.push_back(Place(table, item.line) + ": the list pictures of " + item.name + " and " +
                                     other.name + " (" + Place(table, other.line) + ") are near alike (" +
                                     std::to_string(overlap) +
                                     "% of their shapes, fitted to one square, overlap): " + "redraw one");
        }
        shapes.push_back(std::move(shape));
    }
}

}  // namespace

std::vector<std::string> ListLikenessComplaints(const std::string& root, const std::string& sources)
{
    std::vector<std::string> complaints;
    for (const TSourceScene& scene : ReadSourceScenes(sources, complaints))
        CheckScene(root, scene.table, complaints);
    return complaints;
}
