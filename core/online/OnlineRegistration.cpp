/*
 * Ties the window type name to the factory function that creates such windows.
 */
#include "core/online/OnlineRegistration.h"

#include "core/online/XSellWindow.h"
#include "core/windows/WindowManager.h"

void RegisterOnlineWindowTypes(TWindowManager& manager)
{
    manager.RegisterWindowType("XSellWindow", &TXSellWindow::Create);
}
