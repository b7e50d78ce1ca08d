#pragma once

struct lua_State;

// Runs the animation commands that every animated sprite's script state
// offers its texture's script (frames, delays, fades, pauses, "run" of
// another description), under the chunk name "ganimationscript". They call
// the sprite's native functions by their global names.
void LoadAnimationLibrary(lua_State* state);
