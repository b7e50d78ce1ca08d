/*
 * Appends each non-null child to a list of borrowed pointers.
 */
#include "game/menus/WinSpider.h"

bool CWinSpider::Visit(TWindow* child)
{
    if (child)
        windows.push_back(child);
    return true;
}
