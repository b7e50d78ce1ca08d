/*
 * Hands each listed name and creator to the window manager, in list order.
 */
#include "game/shell/WindowTypes.h"

#include "core/windows/WindowManager.h"

void RegisterWindowTypes(TWindowManager& manager, const TWindowTypes& types)
{
    for (const TWindowType& type : types)
        manager.RegisterWindowType(type.name, type.creator);
}
