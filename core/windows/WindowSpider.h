#pragma once

class TWindow;

// A visitor over a window's children (TWindow::VisitChildren), built on the
// stack for one walk.
class TWindowSpider {
public:
    virtual ~TWindowSpider() = default;
    // False stops the walk.
    virtual bool Visit(TWindow* child) = 0;
};
