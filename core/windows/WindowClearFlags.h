#pragma once

#include <cstdint>

#include "core/windows/WindowSpider.h"

// Sets each child's flags to the flags AND the mask (through
// TWindow::SetFlags), and with recursion does the same over every child's
// own subtree, modal windows included.
class TWindowClearFlags : public TWindowSpider {
public:
    TWindowClearFlags(uint32_t mask, bool recursive) : mMask(mask), mRecursive(recursive) {}
    bool Visit(TWindow* child) override;

private:
    uint32_t mMask;
    bool mRecursive;
};
