#pragma once
// Objects told when the main window is asked to close, before the game is.

class ICloseListener {
public:
    virtual ~ICloseListener() = default;
    virtual void OnWindowClose() = 0;
};

void AddCloseListener(ICloseListener* listener);
void RemoveCloseListener(ICloseListener* listener);
void NotifyCloseListeners();
