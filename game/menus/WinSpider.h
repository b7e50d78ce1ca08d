#pragma once

#include <vector>

#include "core/windows/WindowSpider.h"

// Collects every child it visits, in visiting order.
class CWinSpider : public TWindowSpider {
public:
    bool Visit(TWindow* child) override;

    std::vector<TWindow*> windows;
};
