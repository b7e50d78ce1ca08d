#pragma once

#include "core/windows/WindowSpider.h"

class IButton;

// Finds a modal window's shown default and cancel buttons, depth first and
// front to back; a later match replaces an earlier one, and the walk stops
// once both are found.
class FindDefault : public TWindowSpider {
public:
    bool Visit(TWindow* child) override;

    IButton* GetDefaultButton() const { return mDefault; }
    IButton* GetCancelButton() const { return mCancel; }

private:
    IButton* mDefault = nullptr;
    IButton* mCancel = nullptr;
};
