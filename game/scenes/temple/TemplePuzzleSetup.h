#pragma once

#include <cstdint>
#include <vector>

#include "game/scenes/PuzzleSceneWindow.h"

// What the temples' puzzles share: one skip for all of them (the script
// function "SkipWaterTempleDoorGame", its button "SkipWaterTempleDoor"
// flashing from the temples' corner, grey once the puzzle's solved key is
// set) and their background sound looping.
CPuzzleSceneWindow::TSetup TemplePuzzleSetup(int32_t screenId, std::vector<TImageLayerKeys> layers,
                                             const char* solvedKey);

// A temple's altar with a line of what to do, which goes once the altar is
// solved, as the small altars leave their screens then and the great altar's
// end covers it.
CPuzzleSceneWindow::TSetup AltarSetup(int32_t screenId, std::vector<TImageLayerKeys> layers, const char* solvedKey,
                                      const char* taskLine);

// The fire and water temples' small altars: the background and "fg2", and
// a tick that moves their pieces before it counts the skip button down.
CPuzzleSceneWindow::TSetup MovingPiecesAltarSetup(int32_t screenId, const char* solvedKey, const char* taskLine);
