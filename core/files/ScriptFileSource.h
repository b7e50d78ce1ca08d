#pragma once

// Script files (luaL_loadfile, and through it loadfile, dofile and require)
// read through the framework's file layer: "scripts/..." is found along the
// asset search list and in packs, "user:" names in the player's folder.
void InstallScriptFileSource();

// Gives the runtime back its stdio default, unless another source has
// replaced ours meanwhile.
void RemoveScriptFileSource();
