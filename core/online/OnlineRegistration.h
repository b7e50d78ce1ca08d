#pragma once

class TWindowManager;

// What the online folder adds to the window system as the platform starts:
// the cross-selling window, "XSellWindow", which the manager's window script
// can make from then on.
void RegisterOnlineWindowTypes(TWindowManager& manager);
