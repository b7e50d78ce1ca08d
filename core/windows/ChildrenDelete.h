#pragma once

#include "core/windows/WindowSpider.h"

class TWindowManager;

// Removes each child from its window and hands it to the window manager's
// deletion (deleted between events; at once when there is no manager).
class ChildrenDelete : public TWindowSpider {
public:
    ChildrenDelete(TWindow* window, TWindowManager* manager) : mWindow(window), mManager(manager) {}
    bool Visit(TWindow* child) override;

private:
    TWindow* mWindow;
    TWindowManager* mManager;
};
