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

// The fire and water temples' small altars: the background and "fg2", and
// a tick that moves their pieces before it counts the skip button down.
CPuzzleSceneWindow::TSetup MovingPiecesAltarSetup(int32_t screenId, const char* solvedKey);
