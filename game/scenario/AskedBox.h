#pragma once

// What a box that answers the player's own click on something (a thing
// that says why it will not open, a piece of the map taken from the
// inventory, the help the Hint opens) adds to its "DisplayDialog{...}"
// table. Such a box closes at a click anywhere, as players expect of an
// answer to their click. A box that opened by itself (a scene's words, a
// find's close-up, a first visit's help, a notice) leaves it out: it
// closes only at its own button and its keys, so that a click meant for
// the scene behind it does not close it unseen.
inline constexpr const char kAskedBoxField[] = ", asked=true";
