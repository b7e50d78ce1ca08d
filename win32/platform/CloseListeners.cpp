/*
 * Keeps one list of listeners for the process and tells them in the order they were added. It
 * holds bare pointers, so a listener must be removed before it is destroyed.
 */
#include "win32/platform/CloseListeners.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ICloseListener*>& Registry()
{
    static std::vector<ICloseListener*> listeners;
    return listeners;
}

}  // namespace

void AddCloseListener(ICloseListener* listener) { Registry().push_back(listener); }

void RemoveCloseListener(ICloseListener* listener)
{
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), listener), r.end());
}

void NotifyCloseListeners()
{
    // A listener may unregister itself while being told.
    std::vector<ICloseListener*> copy = Registry();
    for (ICloseListener* listener : copy)
        listener->OnWindowClose();
}
