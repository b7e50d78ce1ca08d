#pragma once

#include <cstdint>

#include "core/windows/WindowSpider.h"

class TButton;

// Switches off the other buttons of a radio button's group. Walked twice
// over the parent's children in the order they were added: the first pass
// finds where the button's group begins (the nearest window before it, or
// the button itself, marked as beginning a group), the second switches off
// every other button from there to the window that begins the next group.
class TRadioButtonSpider : public TWindowSpider {
public:
    explicit TRadioButtonSpider(TButton* button) : mButton(button) {}

    bool Visit(TWindow* child) override;
    void NextPass() { ++mPass; }

private:
    int32_t mPass = 0;
    bool mInGroup = false;
    TWindow* mGroupStart = nullptr;
    TButton* mButton;
};
