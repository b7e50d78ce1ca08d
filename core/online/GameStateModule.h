#pragma once
// For authors of game-state modules: a shared object beside the game whose
// name holds ".qzmod", built with the program's compiler against
// GameStateHandler.h. The program makes one handler through CreateHandler,
// calls its SetState, GetState and four queries like any handler of its own
// (a text GetState returns must stay valid until the handler's next call),
// and at exit gives it back to DestroyHandler; it never deletes the handler
// itself nor calls its Shutdown.

#include "core/runtime/GameStateHandler.h"

extern "C" {
// A new handler, or null when the module has none to offer.
TGameStateHandler* CreateHandler();
// Frees a handler CreateHandler made.
void DestroyHandler(TGameStateHandler* handler);
}

using TCreateHandlerEntry = TGameStateHandler* (*)();
using TDestroyHandlerEntry = void (*)(TGameStateHandler*);
