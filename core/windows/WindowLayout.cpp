// TWindow: its place and size from the style.
//
// Positions and sizes in a style are integers with reserved bands, resolved
// against the parent's width (x) or height (y):
// - a position above 106666 counts from the far edge (160000 is the edge);
// - 40001 to 106666 counts from the centre (80000 centres the window);
// - 40000 or less is absolute, but a negative one counts from the far edge
//   when the style has no "align";
// - a size above 80000 is relative to the parent (160000 fills it);
// - a negative size down to -80000 extends back from the position.

#include "core/windows/Window.h"

#include "core/windows/GetLargest.h"
#include "core/windows/WindowStyle.h"

namespace {

constexpr int64_t kFarEdge = 160000;
constexpr int64_t kCentre = 80000;
constexpr int64_t kLastAbsolute = 40000;
constexpr int64_t kLastCentred = 106666;
constexpr int64_t kLargestSize = 80000;

// Align bits: the position names the centre or the far edge of the window.
constexpr int32_t kAlignCentreX = 1;
constexpr int32_t kAlignRight = 2;
constexpr int32_t kAlignCentreY = 4;
constexpr int32_t kAlignBottom = 8;

int64_t ResolveBand(int64_t position, int64_t size, int64_t parent, bool aligned)
{
    if (position > kLastCentred)
        return position + parent - kFarEdge;
    if (position > kLastAbsolute)
        return position - kCentre + (parent / 2 - size / 2);
    if (position < 0 && !aligned)
        return position + parent;
    return position;
}

// Relative, centred and far-edge values need the parent's size.
bool NeedsParentSize(int32_t position, int32_t size)
{
    return size < 0 || position < 0 || size > kLargestSize || position > kLastAbsolute;
}

// Centred and far-edge positions need the window's own size.
bool NeedsOwnSize(int32_t position, int32_t size) { return (position > kLastAbsolute || position < 0) && size == 0; }

}  // namespace

bool TWindow::ResolveAxis(TAxis& axis, const TWindow* parent, int64_t parentSize, bool centre, bool far, bool aligned)
{
    int64_t& position = axis.position;
    int64_t& size = axis.size;
    if (position < kLastAbsolute || position > kLastCentred) {
        if (centre || far) {
            if (size == 0)
                return true;
            position -= centre ? size / 2 : size;
        }
    }
    if (!parent)
        return true;
    if (size > kLargestSize && position > kLastAbsolute) {
        const int64_t p = position > kLastCentred ? position + parentSize - kFarEdge : position - kCentre;
        if (p >= 0) {
            size = size + parentSize - (2 * p + kFarEdge);
            position = 2 * p;
        } else {
            size = size + parentSize + 2 * p - kFarEdge;
            position = 0;
        }
    } else if (size > kLargestSize) {
        position = ResolveBand(position, size, parentSize, aligned);
        size = size + parentSize - position - kFarEdge;
    } else if (size >= 0) {
        position = ResolveBand(position, size, parentSize, aligned);
    } else {
        size = -size;
        if (size > kLargestSize)
            return false;
        position = ResolveBand(position, size, parentSize, aligned) - size;
    }
    return true;
}

void TWindow::Init(TWindowStyle& style)
{
    SetName(style.GetString("name", TString()));
    Layout(style);
}

void TWindow::PostCreate(TWindowStyle& style)
{
    if (style.GetBool("fit", false))
        FitToChildren();
    Layout(style);
}

void TWindow::FitToChildren()
{
    GetLargest largest(GetWidth(), GetHeight());
    VisitChildren(largest, false);
    SetSize(largest.GetWidth(), largest.GetHeight());
}

void TWindow::Layout(TWindowStyle& style)
{
    const int32_t x = style.GetInt("x", 0);
    const int32_t y = style.GetInt("y", 0);
    const int32_t w = style.GetInt("w", GetWidth());
    const int32_t h = style.GetInt("h", GetHeight());
    if (mParent &&
        ((NeedsParentSize(x, w) && mParent->GetWidth() == 0) || (NeedsParentSize(y, h) && mParent->GetHeight() == 0)))
        return;
    if (NeedsOwnSize(x, w) || NeedsOwnSize(y, h))
        return;
    int32_t align = style.GetInt("align", -1);
    const bool aligned = align != -1;
    if (!aligned)
        align = 0;
    TAxis horizontal{x, w};
    TAxis vertical{y, h};
    const int64_t parentWidth = mParent ? mParent->GetWidth() : 0;
    const int64_t parentHeight = mParent ? mParent->GetHeight() : 0;
    if (!ResolveAxis(horizontal, mParent, parentWidth, align & kAlignCentreX, align & kAlignRight, aligned) ||
        !ResolveAxis(vertical, mParent, parentHeight, align & kAlignCentreY, align & kAlignBottom, aligned))
        return;
    MoveTo(mRect.left != 0 ? mRect.left : static_cast<int32_t>(horizontal.position),
           mRect.top != 0 ? mRect.top : static_cast<int32_t>(vertical.position));
    SetSize(GetWidth() != 0 ? GetWidth() : static_cast<int32_t>(horizontal.size),
            GetHeight() != 0 ? GetHeight() : static_cast<int32_t>(vertical.size));
}

int32_t TWindow::ResolvePosition(int32_t position, int32_t size, int32_t parentSize, bool aligned)
{
    return static_cast<int32_t>(ResolveBand(position, size, parentSize, aligned));
}
