#pragma once

#include <algorithm>
#include <cstdint>

struct TPoint {
    int32_t x = 0, y = 0;

    TPoint() = default;
    TPoint(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const TPoint& o) const { return x == o.x && y == o.y; }
};

// An integer rectangle; the right and bottom edges lie outside it.
struct TRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    TRect() = default;
    TRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    bool Contains(const TPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
    bool operator==(const TRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }

    // The greater left and top, the lesser right and bottom: inverted (empty)
    // when the two do not overlap.
    static TRect Intersect(const TRect& a, const TRect& b)
    {
        return TRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom));
    }

    // The lesser left and top, the greater right and bottom: the least
    // rectangle holding both.
    static TRect Bounding(const TRect& a, const TRect& b)
    {
        return TRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom));
    }
};
