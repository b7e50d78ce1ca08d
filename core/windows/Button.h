#pragma once

#include <cstdint>

class TWindow;

// What a modal window asks of its buttons: the option bits that make one
// its default or cancel button, its command (Enter and Escape) and a press
// (hot keys). The button class implements it beside TWindow.
class IButton {
public:
    // Option bits
    static constexpr uint32_t kDefaultOption = 8;
    static constexpr uint32_t kCancelOption = 16;

    virtual ~IButton() = default;

    virtual uint32_t GetOptions() const = 0;
    // True when the command took the key.
    virtual bool DoCommand() = 0;
    virtual void Press() = 0;

    // Null for a window that is not a button.
    static IButton* FromWindow(TWindow* window);
};
