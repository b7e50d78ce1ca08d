#include "tools/contentcheck/ListLikeness.h"

#include <algorithm>
#include <cmath>

#include "game/scenario/ListPicture.h"
#include "tools/contentcheck/InkGlance.h"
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
// A compact shape (its solid pixels fill most of their convex hull) whose
// inside is mostly lines in full ink is a dark mass at the list's size:
// its parts run together (a compass rose, the lenses and straps of
// binoculars). A spread shape (an anchor, a bunch of keys) keeps its
// outline to read by.
constexpr int kMostInkedPercent = 55;
constexpr int kCompactPercent = 80;
// Two glances that differ by less than this (percent of full ink) read as
// one thing; each picture is turned by up to this much either way, in
// steps, and mirrored.
constexpr int kGlanceAlikePercent = 12;
constexpr int kLargestTurn = 45;
constexpr int kTurnStep = 15;

// A list picture's shape in the square, stretched over it (a disc and an
// oval alike) and fitted whole into it, how much of its inside is drawn
// in lines, and its glances: as drawn, then each turn and mirror.
struct TShape {
    std::string name;
    int line = 0;
    std::vector<bool> stretched, fitted;
    int64_t solid = 0, inside = 0, lines = 0;
    // Twice the area of the convex hull of the solid pixels' squares.
    int64_t doubleHull = 0;
    std::vector<TInkGlance> glances;
};

int64_t Cross(const std::pair<int, int>& o, const std::pair<int, int>& a, const std::pair<int, int>& b)
{
    return int64_t(a.first - o.first) * (b.second - o.second) - int64_t(a.second - o.second) * (b.first - o.first);
}

// Twice the area of the convex hull of the points (Andrew's monotone
// chain).
int64_t DoubleHullArea(std::vector<std::pair<int, int>> points)
{
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return 0;
    std::vector<std::pair<int, int>> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    int64_t area = 0;
    for (size_t i = 0; i + 1 < k; ++i)
        area += int64_t(hull[i].first) * hull[i + 1].second - int64_t(hull[i + 1].first) * hull[i].second;
    return std::abs(area);
}

std::vector<TInkGlance> GlancesOf(const TImage& image)
{
    std::vector<TInkGlance> glances = {InkGlanceOf(image, 0, false)};
    for (const bool mirror : {false, true})
        for (int turn = -kLargestTurn; turn <= kLargestTurn; turn += kTurnStep)
            if (turn != 0 || mirror)
                glances.push_back(InkGlanceOf(image, turn, mirror));
    return glances;
}

// Percent of full ink by which the other's glance as drawn differs from
// the shape's nearest turn or mirror.
int GlanceDifferencePercent(const TShape& shape, const TShape& other)
{
    double nearest = 1;
    for (const TInkGlance& glance : shape.glances)
        nearest = std::min(nearest, InkGlanceDifference(glance, other.glances.front()));
    return int(std::lround(nearest * 100));
}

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
                ++shape.solid;
                const bool inside = Solid(image, x - 1, y) && Solid(image, x + 1, y) && Solid(image, x, y - 1) &&
                                    Solid(image, x, y + 1);
                shape.inside += inside ? 1 : 0;
                shape.lines += inside && image.At(x, y)[3] >= kLineAlpha ? 1 : 0;
            }
    if (right < 0)
        return false;
    // Each row's outermost solid pixels' corners hold the hull.
    std::vector<std::pair<int, int>> corners;
    for (int y = top; y <= bottom; ++y) {
        int first = -1, last = -1;
        for (int x = left; x <= right; ++x)
            if (Solid(image, x, y)) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first >= 0)
            corners.insert(corners.end(), {{first, y}, {first, y + 1}, {last + 1, y}, {last + 1, y + 1}});
    }
    shape.doubleHull = DoubleHullArea(std::move(corners));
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
        shape.glances = GlancesOf(image);
        const bool lined = shape.lines * 100 >= shape.inside * kLeastLinesPercent &&
                           shape.lines * 100 <= shape.inside * kMostLinesPercent;
        for (const auto& [what, cells] : plain) {
            const int overlap = OverlapPercent(shape.stretched, cells);
            if (overlap >= kAlikePercent && !lined)
                complaints.push_back(Place(table, item.line) + ": the list picture of " + item.name + " is " + what +
                                     " (" + std::to_string(overlap) + "%) without inner lines to name it");
        }
        if (shape.solid * 200 >= shape.doubleHull * kCompactPercent &&
            shape.lines * 100 > shape.inside * kMostInkedPercent)
            complaints.push_back(Place(table, item.line) + ": the list picture of " + item.name + " is a dark mass (" +
                                 std::to_string(shape.lines * 100 / shape.inside) +
                                 "% of its inside in full ink, at most " + std::to_string(kMostInkedPercent) +
                                 "%): its parts run together at the list's size");
        for (const TShape& other : shapes) {
            const std::string pair = Place(table, item.line) + ": the list pictures of " + item.name + " and " +
                                     other.name + " (" + Place(table, other.line) + ")";
            const int overlap = OverlapPercent(shape.fitted, other.fitted);
            const int glance = GlanceDifferencePercent(shape, other);
            if (overlap >= kAlikePercent)
                complaints.push_back(pair + " are near alike (" + std::to_string(overlap) +
                                     "% of their shapes, fitted to one square, overlap): redraw one");
            else if (glance < kGlanceAlikePercent)
                complaints.push_back(pair + " look alike at a glance (their ink, fitted to one square, differs by " +
                                     std::to_string(glance) + "% in the nearest turn or mirror): redraw one");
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
