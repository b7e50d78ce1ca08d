#pragma once
// The game's own data that its start cannot go without: without its main
// script the game would open a black window and wait there, without its
// strings it would have no words.

class TPlatform;

inline constexpr char kMainScript[] = "scripts/mainloop.lua";
inline constexpr char kStrings[] = "strings.xml";

// True when the game's data is where the game looks for it (the asset tree
// in the working folder, or its packs). Otherwise says so in the system's
// error box (on the terminal where no box can be shown) and in the log,
// naming the folder looked in and what it lacks.
bool FindsTheGamesData(TPlatform& platform);
