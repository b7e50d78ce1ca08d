/*
 * Uses dynamic_cast to cross from TWindow to the separate IButton base; a null window gives null.
 */
#include "core/windows/Button.h"

#include "core/windows/Window.h"

IButton* IButton::FromWindow(TWindow* window)
{
    return dynamic_cast<IButton*>(window);
}
