/*
 * Turns triangles, upright rectangles, lines and points in screen coordinates into horizontal runs
 * of pixels or single pixels within the scissor. Vertices are checked for finite values, held to a
 * guard band (by cutting, or by refusing the shape) and snapped to 1/256 pixel, after which
 * coverage is worked out in exact integers. Colours, depth and texture coordinates become planes
 * over the screen, handed to mSpans.Begin. That has to happen before the shape's first run or
 * pixel, since the planes in mSpans serve until the next Begin. Pixels are sampled at whole
 * coordinates, so pixel i sits at 256 * i in snapped units.
 */
#include "host/graphics/raster/Rasterizer.h"

#include "host/graphics/raster/ColourMath.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Vertices further out than this many pixels are cut to it before they are
// snapped, so that every edge product fits 64 bits.
constexpr double kGuard = 32768.0;

// Division rounded towards minus infinity, where C++ rounds towards zero: FloorDiv(-1, 256) is -1,
// not 0. Callers get the quotient rounded up as -FloorDiv(-a, b), so 300 / 256 gives 2. b must not
// be 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// To the nearest 1/256 pixel, halves upwards: 1.5 becomes 384. The value must be finite and in the
// guard band, or the conversion to an integer may be undefined.
int64_t Snap(float v) { return int64_t(std::floor(double(v) * 256.0 + 0.5)); }

// Tested before any snapping, because a NaN or infinity has no integer value. The colours are
// integers and need no test.
bool Finite(const TRasterVertex& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.rhw) &&
           std::isfinite(v.u) && std::isfinite(v.v);
}

// Within the band a snapped coordinate is at most 2^23 in size, a difference 2^24 and a product of
// two differences 2^48.
bool InGuard(const TRasterVertex& v) { return std::fabs(v.x) <= kGuard && std::fabs(v.y) <= kGuard; }

// The point at t from a to b on the screen: texture coordinates through
// u * rhw and rhw, which are linear on the screen.
TRasterVertex Lerp(const TRasterVertex& a, const TRasterVertex& b, double t)
{
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    TRasterVertex v;
    v.x = float(mix(a.x, b.x));
    v.y = float(mix(a.y, b.y));
    v.z = float(mix(a.z, b.z));
    // u and v themselves are not linear on the screen under perspective, so u * rhw and rhw are
    // mixed apart and then divided. Where the mixed rhw is 0 there is nothing to divide by, and
    // a's coordinates stand in.
    double w = mix(a.rhw, b.rhw);
    v.rhw = float(w);
    v.u = float(w != 0 ? mix(double(a.u) * a.rhw, double(b.u) * b.rhw) / w : a.u);
    v.v = float(w != 0 ? mix(double(a.v) * a.rhw, double(b.v) * b.rhw) / w : a.v);
    v.diffuse = LerpColour(a.diffuse, b.diffuse, t);
    v.specular = LerpColour(a.specular, b.specular, t);
    return v;
}

// Cuts a polygon to the guard band, one side at a time.
std::vector<TRasterVertex> ClipToGuard(std::vector<TRasterVertex> polygon)
{
    // Sides 0 and 1 are the lower and upper bound of x, 2 and 3 those of y. Each pass takes the
    // polygon the last one left, so a triangle may grow to seven corners or vanish altogether.
    for (int side = 0; side < 4 && !polygon.empty(); ++side) {
        // Not negative when the vertex is on the inner side of this bound, the bound itself
        // included.
        auto distance = [side](const TRasterVertex& v) {
            double c = side < 2 ? v.x : v.y;
            return side % 2 == 0 ? c + kGuard : kGuard - c;
        };
        std::vector<TRasterVertex> out;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const TRasterVertex& a = polygon[i];
            const TRasterVertex& b = polygon[(i + 1) % polygon.size()];
            double da = distance(a), db = distance(b);
            if (da >= 0)
                out.push_back(a);
            // The edge crosses the bound. One distance is negative and the other is not, so da -
            // db cannot be 0. With da = 100 and db = -300 the cut lies at t = 0.25.
            if ((da >= 0) != (db >= 0))
                out.push_back(Lerp(a, b, da / (da - db)));
        }
        polygon.swap(out);
    }
    // Far-away ends leave the cut points a rounding away from the band: hold them to it.
    for (TRasterVertex& v : polygon) {
        v.x = std::clamp(v.x, float(-kGuard), float(kGuard));
        v.y = std::clamp(v.y, float(-kGuard), float(kGuard));
    }
    return polygon;
}

// The plane through three values at three corners, by Cramer's rule. 'at' is the value at corner
// 0, so the setup's origin must be that corner. 'area' is twice the signed area in the units of x
// and y, and must not be 0.
TPlane PlaneOf(double f0, double f1, double f2, const double* x, const double* y, double area)
{
    TPlane p;
    p.at = f0;
    p.dx = ((f1 - f0) * (y[2] - y[0]) - (f2 - f0) * (y[1] - y[0])) / area;
    p.dy = ((f2 - f0) * (x[1] - x[0]) - (f1 - f0) * (x[2] - x[0])) / area;
    return p;
}

// Texels per pixel: the larger of the texture coordinates' steps across and
// down, taken at the middle of the triangle with corners x, y when they
// change with perspective.
double Footprint(const TSpanSetup& setup, const double* x, const double* y)
{
    if (!setup.perspective)
        return std::max(std::hypot(setup.u.dx, setup.v.dx), std::hypot(setup.u.dy, setup.v.dy));
    double cx = (x[0] + x[1] + x[2]) / 3, cy = (y[0] + y[1] + y[2]) / 3;
    double q = setup.At(setup.rhw, cx, cy), uq = setup.At(setup.u, cx, cy), vq = setup.At(setup.v, cx, cy);
    // The quotient rule: setup.u holds u * rhw, so the slope of u itself follows from that plane,
    // the rhw plane and their slopes at this one spot.
    auto slope = [q](double value, double valueSlope, double qSlope) {
        return (valueSlope * q - value * qSlope) / (q * q);
    };
    double dudx = slope(uq, setup.u.dx, setup.rhw.dx), dvdx = slope(vq, setup.v.dx, setup.rhw.dx);
    double dudy = slope(uq, setup.u.dy, setup.rhw.dy), dvdy = slope(vq, setup.v.dy, setup.rhw.dy);
    return std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
}

double ChannelValue(uint32_t colour, int channel) { return (colour >> (8 * channel)) & 0xFF; }

// One edge's limit on the pixels of each row, stepped row by row with an
// exact quotient and remainder.
struct TEdgeWalk {
    // The sign also tells which end of the row the edge limits; an edge of kind 0 uses k and stepK
    // alone, the others q to stepR.
    int kind = 0;  // 1: first pixel, -1: last pixel, 0: whole row in or out
    int64_t q = 0, r = 0, d = 1, stepQ = 0, stepR = 0;
    int64_t k = 0, stepK = 0;

    // Keeps q = floor(numerator / d) and 0 <= r < d, for a divisor above 0. The step is split in
    // the same way, so that stepR is not negative even when the step is.
    void Start(int64_t numerator, int64_t divisor, int64_t step)
    {
        d = divisor;
        q = FloorDiv(numerator, d);
        r = numerator - q * d;
        stepQ = FloorDiv(step, d);
        stepR = step - stepQ * d;
    }
    void Next()
    {
        if (kind == 0) {
            k += stepK;
            return;
        }
        q += stepQ;
        r += stepR;
        // r and stepR are both below d, so one carry is enough. With d = 4, numerator 5 and step
        // 3, q = 1 and r = 1 become q = 2 and r = 0, which is 8 / 4.
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

}  // namespace

TRasterizer::TRasterizer(const TDrawState& state) : mState(state), mSpans(state) {}

void TRasterizer::Run(int y, int x0, int x1) { mSpans.Span(y, x0, x1); }

void TRasterizer::Triangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c, uint32_t cull)
{
    if (!Finite(a) || !Finite(b) || !Finite(c))
        return;
    // The usual case goes without the polygon's memory allocation.
    if (InGuard(a) && InGuard(b) && InGuard(c)) {
        const TRasterVertex v[3] = {a, b, c};
        SnappedTriangle(v, cull);
        return;
    }
    std::vector<TRasterVertex> polygon = ClipToGuard({a, b, c});
    // Cutting divides by a mixed rhw, which can push texture coordinates out of a float's range
    // even though the corners were finite.
    if (!std::all_of(polygon.begin(), polygon.end(), Finite))
        return;
    // The cut polygon is convex, so a fan from its first corner covers it. Fewer than three
    // corners draw nothing.
    for (size_t i = 2; i < polygon.size(); ++i) {
        const TRasterVertex v[3] = {polygon[0], polygon[i - 1], polygon[i]};
        SnappedTriangle(v, cull);
    }
}

void TRasterizer::SnappedTriangle(const TRasterVertex* input, uint32_t cull)
{
    TSnapped p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = TSnapped{Snap(input[i].x), Snap(input[i].y)};
    // Twice the signed area. With y downwards it is positive for corners running clockwise on the
    // screen. Taken from the snapped corners, so a sliver that snapping flattens is dropped here.
    int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0 || (cull == D3DCULL_CW && area > 0) || (cull == D3DCULL_CCW && area < 0))
        return;
    TRasterVertex v[3] = {input[0], input[1], input[2]};
    // From here on the corners run clockwise, so that the inside is the positive side of all three
    // edges. Positions and attributes are swapped together to stay paired.
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(p[1], p[2]);
    }

    const RECT& scissor = mState.scissor;
    // First row rounded up, last row rounded down: corners from y = 300 to 700 (1.17 to 2.73
    // pixels) touch only row 2.
    int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    int64_t firstRow = std::max<int64_t>(-FloorDiv(-minY, 256), scissor.top);
    int64_t lastRow = std::min<int64_t>(FloorDiv(maxY, 256), scissor.bottom - 1);
    if (firstRow > lastRow)
        return;

    TEdgeWalk edges[3];
    for (int e = 0; e < 3; ++e) {
        const TSnapped& from = p[e];
        const TSnapped& to = p[(e + 1) % 3];
        // ea * x + eb * y + ec is 0 on the edge and positive inside. An edge going up (ea > 0) is
        // a left edge, a level one going right is a top edge. Samples exactly on those count as
        // in; for the others the bias of 1 keeps them out, so two triangles sharing an edge do not
        // both draw its pixels.
        int64_t ea = from.y - to.y, eb = to.x - from.x, ec = -(ea * from.x + eb * from.y);
        bool topLeft = ea > 0 || (ea == 0 && eb > 0);
        // Pixel (i, j), sampled at (256i, 256j), is in when ea * 256i + eb * 256j + ec - bias >= 0.
        int64_t k = eb * 256 * firstRow + ec - (topLeft ? 0 : 1);
        TEdgeWalk& walk = edges[e];
        // A left edge: i must be at least -k / (256 * ea), rounded up by adding the divisor less 1
        // before the floor. One row down k grows by 256 * eb, so the numerator falls by as much.
        if (ea > 0) {
            walk.kind = 1;
            walk.Start(-k + 256 * ea - 1, 256 * ea, -256 * eb);
        } else if (ea < 0) {
            // A right edge: i may be at most k / (-256 * ea), rounded down. The divisor is negated
            // to be positive, as the walk needs.
            walk.kind = -1;
            walk.Start(k, -256 * ea, 256 * eb);
        } else {
            // A level edge does not depend on i: the sign of k lets in or shuts out the row as a
            // whole.
            walk.k = k;
            walk.stepK = 256 * eb;
        }
    }

    SetUp(v, p, 3);
    // Ask for the target rows of a small triangle at once, so that their
    // memory arrives together rather than one row after another.
    if (lastRow - firstRow < 32) {
        // Held to the scissor, so that the address asked for belongs to a pixel the triangle may
        // draw.
        int64_t left =
            std::clamp<int64_t>(FloorDiv(std::min({p[0].x, p[1].x, p[2].x}), 256), scissor.left, scissor.right - 1);
        TPixelBuffer& target = *mState.target;
        size_t offset = size_t(left) * size_t(BytesPerPixel(target.Layout()));
        for (int64_t row = firstRow; row <= lastRow; ++row)
            _mm_prefetch(reinterpret_cast<const char*>(target.Row(int(row)) + offset), _MM_HINT_T0);
    }
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        int64_t left = scissor.left, right = scissor.right - 1;
        bool empty = false;
        for (TEdgeWalk& walk : edges) {
            if (walk.kind > 0)
                left = std::max(left, walk.q);
            else if (walk.kind < 0)
                right = std::min(right, walk.q);
            else
                empty |= walk.k < 0;
            // Stepped on every row, even one found empty, since the limits count rows from
            // firstRow.
            walk.Next();
        }
        // Limits are inclusive up to here; Run takes an end one past the last pixel.
        if (!empty && left <= right)
            Run(int(row), int(left), int(right + 1));
    }
}

// Draws a quad in one go when its corners allow it. False means nothing was drawn and the caller
// still has to draw it otherwise; true means it is dealt with, even if culled or outside the
// scissor. The corners c go round the quad, and 'first' holds three vertices of its first
// triangle.
bool TRasterizer::Rectangle(const TRasterVertex* c, const TRasterVertex* first, uint32_t cull)
{
    // Equal colours, z and rhw leave only the texture coordinates to vary, and those without
    // perspective.
    for (int i = 0; i < 4; ++i)
        if (!Finite(c[i]) || !InGuard(c[i]) || c[i].diffuse != c[0].diffuse || c[i].specular != c[0].specular ||
            c[i].z != c[0].z || c[i].rhw != c[0].rhw)
            return false;
    TSnapped p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = TSnapped{Snap(c[i].x), Snap(c[i].y)};
    // Positions are compared after snapping, so differences too small to move a corner by 1/256
    // pixel do no harm. u may change only across and v only down, for one triangle's planes to
    // hold over the whole quad.
    if (p[0].x != p[3].x || p[1].x != p[2].x || p[0].y != p[1].y || p[2].y != p[3].y || c[0].u != c[3].u ||
        c[1].u != c[2].u || c[0].v != c[1].v || c[2].v != c[3].v)
        return false;
    // The first triangle decides culling and gives the planes, as it would
    // drawn alone; the second one's are the same.
    TRasterVertex v[3] = {first[0], first[1], first[2]};
    TSnapped s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = TSnapped{Snap(v[i].x), Snap(v[i].y)};
    int64_t area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    if (area == 0 || (cull == D3DCULL_CW && area > 0) || (cull == D3DCULL_CCW && area < 0))
        return true;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(s[1], s[2]);
    }
    // Pixels whose sample points lie in [left, right) x [top, bottom): the
    // top and left edges hold theirs, the others do not.
    const RECT& scissor = mState.scissor;
    // The first pixel at or after an edge. Edges at 256 and 512 give 1 and 2, so only pixel 1 is
    // drawn, and a neighbour starting at 512 takes up at pixel 2.
    auto firstAfter = [](int64_t edge) { return -FloorDiv(-edge, 256); };
    // min and max are needed because a mirrored quad may have c[0] on the right or at the bottom.
    int64_t left = std::max<int64_t>(firstAfter(std::min(p[0].x, p[1].x)), scissor.left);
    int64_t right = std::min<int64_t>(firstAfter(std::max(p[0].x, p[1].x)), scissor.right);
    int64_t top = std::max<int64_t>(firstAfter(std::min(p[0].y, p[2].y)), scissor.top);
    int64_t bottom = std::min<int64_t>(firstAfter(std::max(p[0].y, p[2].y)), scissor.bottom);
    if (left >= right || top >= bottom)
        return true;
    SetUp(v, s, 3);
    for (int64_t row = top; row < bottom; ++row)
        Run(int(row), int(left), int(right));
    return true;
}

// Builds the planes for a triangle (count 3) or a point (count 1) and passes them on. For a
// triangle p must be the snapped positions of v in the same order, with an area other than 0.
void TRasterizer::SetUp(const TRasterVertex* v, const TSnapped* p, int count)
{
    TSpanSetup setup;
    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        // A point has one position only, so the other two entries repeat it instead of reading
        // past it.
        const TSnapped& s = p[i < count ? i : 0];
        x[i] = double(s.x) / 256.0;
        y[i] = double(s.y) / 256.0;
    }
    setup.originX = x[0];
    setup.originY = y[0];
    double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    // A point gets flat planes, which also avoids dividing by its area of 0.
    auto plane = [&](auto value) {
        return count == 3 ? PlaneOf(value(v[0]), value(v[1]), value(v[2]), x, y, area) : TPlane{value(v[0]), 0, 0};
    };
    // Colours alike at every vertex make flat planes; unused values none.
    auto colours = [&](uint32_t TRasterVertex::*colour, TPlane* planes, int channels) {
        // The count is tested first, as a point has no v[1] or v[2] to read.
        bool same = count == 1 || (v[0].*colour == v[1].*colour && v[1].*colour == v[2].*colour);
        for (int c = 0; c < channels; ++c)
            planes[c] = same ? TPlane{ChannelValue(v[0].*colour, c), 0, 0}
                             : plane([&](const TRasterVertex& r) { return ChannelValue(r.*colour, c); });
    };
    colours(&TRasterVertex::diffuse, setup.diffuse, 4);
    if (UsesSpecular(mState))
        colours(&TRasterVertex::specular, setup.specular, 3);
    if (mState.depth)
        setup.depth = plane([](const TRasterVertex& r) { return double(r.z); });

    const TTextureView* view = mState.texture;
    if (view) {
        double w = view->width, h = view->height;
        // With one rhw for all corners it cancels out of u * rhw / rhw, so the plain planes give
        // the same coordinates without a division.
        setup.perspective = count == 3 && !(v[0].rhw == v[1].rhw && v[1].rhw == v[2].rhw);
        if (setup.perspective) {
            // Scaled by the texture's size, so the planes count in texels, the unit Footprint
            // needs to compare its result with 1.
            setup.u = plane([w](const TRasterVertex& r) { return double(r.u) * w * r.rhw; });
            setup.v = plane([h](const TRasterVertex& r) { return double(r.v) * h * r.rhw; });
            setup.rhw = plane([](const TRasterVertex& r) { return double(r.rhw); });
        } else {
            setup.u = plane([w](const TRasterVertex& r) { return double(r.u) * w; });
            setup.v = plane([h](const TRasterVertex& r) { return double(r.v) * h; });
        }
        // Magnifying or minifying matters only when they filter differently.
        bool minifying = mState.minLinear != mState.magLinear && Footprint(setup, x, y) > 1.0;
        setup.linear = minifying ? mState.minLinear : mState.magLinear;
    }
    mSpans.Begin(setup);
}

void TRasterizer::Line(const TRasterVertex& a, const TRasterVertex& b)
{
    if (!Finite(a) || !Finite(b))
        return;
    // Cut the line to the guard band (the part outside draws nothing).
    double t0 = 0, t1 = 1, dxf = double(b.x) - a.x, dyf = double(b.y) - a.y;
    // Each bound moves the start t0 forward or the end t1 back. For x from -65536 to 0 the lower
    // bound gives t = 0.5, so t0 becomes 0.5; the upper one gives 1.5, which leaves t1 at 1.
    for (auto [start, delta] : {std::pair{double(a.x), dxf}, std::pair{double(a.y), dyf}}) {
        for (double bound : {-kGuard, kGuard}) {
            // Parallel to this bound: the line is outside it along its whole length or not cut by
            // it.
            if (delta == 0) {
                if ((bound < 0 && start < bound) || (bound > 0 && start > bound))
                    return;
                continue;
            }
            double t = (bound - start) / delta;
            // The line enters the band where it crosses a lower bound rising or an upper bound
            // falling; at the other crossings it leaves.
            if ((bound < 0) == (delta > 0))
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1)
        return;
    // An end that needs no cut is taken as it is, free of rounding.
    TRasterVertex v[2] = {t0 > 0 ? Lerp(a, b, t0) : a, t1 < 1 ? Lerp(a, b, t1) : b};
    TSnapped p[2] = {{Snap(v[0].x), Snap(v[0].y)}, {Snap(v[1].x), Snap(v[1].y)}};
    int64_t dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
    // Nothing is drawn for ends that snap to one place; past this test the major length is not 0
    // and can be divided by.
    if (dx == 0 && dy == 0)
        return;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);

    // Attributes change along the major axis only.
    TSpanSetup setup;
    double x0 = double(p[0].x) / 256.0, y0 = double(p[0].y) / 256.0;
    // Keeps its sign, so the slopes also hold for a line drawn leftwards or upwards from its first
    // vertex.
    double length = double(xMajor ? dx : dy) / 256.0;
    setup.originX = x0;
    setup.originY = y0;
    auto plane = [&](double f0, double f1) {
        double slope = (f1 - f0) / length;
        return xMajor ? TPlane{f0, slope, 0} : TPlane{f0, 0, slope};
    };
    for (int c = 0; c < 4; ++c)
        setup.diffuse[c] = plane(ChannelValue(v[0].diffuse, c), ChannelValue(v[1].diffuse, c));
    for (int c = 0; c < 3; ++c)
        setup.specular[c] = plane(ChannelValue(v[0].specular, c), ChannelValue(v[1].specular, c));
    setup.depth = plane(v[0].z, v[1].z);
    if (const TTextureView* view = mState.texture) {
        setup.u = plane(double(v[0].u) * view->width, double(v[1].u) * view->width);
        setup.v = plane(double(v[0].v) * view->height, double(v[1].v) * view->height);
        setup.linear = mState.magLinear;
    }
    mSpans.Begin(setup);

    // Major-axis pixels whose centres lie in [start, end) of the line; the
    // minor coordinate is the line's at that centre, rounded down.
    const RECT& s = mState.scissor;
    int64_t major0 = xMajor ? p[0].x : p[0].y, minor0 = xMajor ? p[0].y : p[0].x;
    int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    // Turning both signs leaves the slope as it was and gives FloorDiv a positive divisor. major0
    // and minor0 stay at the first vertex, which lies on the line either way.
    if (dMajor < 0) {
        dMajor = -dMajor;
        dMinor = -dMinor;
    }
    int64_t low = std::min(major0, major0 + (xMajor ? dx : dy)), high = std::max(major0, major0 + (xMajor ? dx : dy));
    // Both ends are rounded up and the higher one is left out: 256 to 768 gives pixels 1 and 2.
    // This goes by position, so the same pixels are covered along the major axis in either
    // direction.
    int64_t first = -FloorDiv(-low, 256), last = -FloorDiv(-high, 256) - 1;
    int64_t majorLow = xMajor ? s.left : s.top, majorHigh = (xMajor ? s.right : s.bottom) - 1;
    int64_t minorLow = xMajor ? s.top : s.left, minorHigh = (xMajor ? s.bottom : s.right) - 1;
    first = std::max(first, majorLow);
    last = std::min(last, majorHigh);
    int runStart = 0, runEnd = 0;
    int64_t runRow = -1;
    for (int64_t i = first; i <= last; ++i) {
        // The line's minor coordinate here is minor0 + (centre - major0) * dMinor / dMajor.
        // Multiplying through by dMajor leaves one exact division, and the added 128 is half a
        // pixel: a level line at 384 (1.5 pixels) gives (384 + 128) / 256 = 2.
        int64_t centre = 256 * i;
        // The pixel whose sample point is nearest the line (halves go down or right).
        int64_t minor = FloorDiv(minor0 * dMajor + (centre - major0) * dMinor + 128 * dMajor, 256 * dMajor);
        // Skipped rather than ended, since a sloping line may still come into the scissor further
        // on.
        if (minor < minorLow || minor > minorHigh)
            continue;
        // A steep line has one pixel in each row, so there are no runs to gather.
        if (!xMajor) {
            Pixel(int(minor), int(i));
            continue;
        }
        // Neighbours on one row are joined. Rows 4, 4, 5 at x = 10, 11, 12 become a run of 10 to
        // 12 on row 4 and one of 12 to 13 on row 5, ends excluded.
        if (minor == runRow && i == runEnd) {
            ++runEnd;
            continue;
        }
        if (runEnd > runStart)
            Run(int(runRow), runStart, runEnd);
        runRow = minor;
        runStart = int(i);
        runEnd = int(i) + 1;
    }
    // The last run has no following pixel to send it off.
    if (runEnd > runStart)
        Run(int(runRow), runStart, runEnd);
}

void TRasterizer::Point(const TRasterVertex& a)
{
    // A point outside the band is dropped, not cut. The test also keeps the conversion to int
    // below within range.
    if (!Finite(a) || !InGuard(a))
        return;
    // The nearest pixel, halves going right or down: 2.5 gives 3.
    int x = int(std::floor(a.x + 0.5f)), y = int(std::floor(a.y + 0.5f));
    const RECT& s = mState.scissor;
    if (x < s.left || x >= s.right || y < s.top || y >= s.bottom)
        return;
    TSnapped p{Snap(a.x), Snap(a.y)};
    // The count of 1 makes SetUp read just this vertex and position and give values that do not
    // change across the screen.
    SetUp(&a, &p, 1);
    Pixel(x, y);
}
