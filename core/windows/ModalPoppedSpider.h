#pragma once

#include "core/windows/WindowSpider.h"

// Tells every window of a popped modal window's subtree, each window after
// its own children.
class TModalPoppedSpider : public TWindowSpider {
public:
    bool Visit(TWindow* child) override;
};
