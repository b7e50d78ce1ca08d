#pragma once

#include <cstdint>

#include "core/windows/WindowSpider.h"

// The extent that holds a window's children: starts from the window's own
// size and takes the largest right and bottom edge of the children.
class GetLargest : public TWindowSpider {
public:
    GetLargest(int32_t width, int32_t height) : mWidth(width), mHeight(height) {}
    bool Visit(TWindow* child) override;

    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }

private:
    int32_t mWidth;
    int32_t mHeight;
};
