/*
 * Creates the plain window and derives its class id from that creator.
 */
#include "game/overlay/GameWindow.h"

TWindow* CGameWindow::Create() { return new CGameWindow; }

TClassId CGameWindow::ClassId() { return ClassIdOf(&CGameWindow::Create); }
