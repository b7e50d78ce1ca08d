/*
 * Makes the same bare TWindow for every class name and hands the raw pointer to the caller.
 */
#include "game/shell/PlaceholderWindow.h"

#include "core/base/Log.h"

TWindow* MakePlaceholderWindow(const char* className)
{
    TraceLog("Placeholder window for %s", className);
    return new TWindow;
}
