#pragma once
// The games the walkthrough's legs reach on their way through the story,
// each checked by its leg where the leg reaches it (DifferenceFrom): a test
// that starts from one starts where play leads, with the keys, the
// inventory and the screen that play gives, not with keys set by hand.

#include "tests/assets/support/PreparedGame.h"

// The story of a new game read and the chapter map's letter closed: the
// house waits on the chapter map.
extern const TPreparedGame kTheStoryRead;
// The house entered, its torn letter pieced together and the letter's note
// flown into the bag: the study, its drawer leading to the safe.
extern const TPreparedGame kTheLetterPieced;
// The safe opened and searched, back in the study with half its search
// done: the travelling bag leads to its lock.
extern const TPreparedGame kTheSafeDone;
// The house done: every key of its story set, the museum open on the
// chapter map, and the study's two keys carried.
extern const TPreparedGame kTheHouseDone;
// The museum's back rooms done: the back hall opened, the reception and its
// plan, the Ixtlacoya room's show cases filled and its search, whose last
// words led on to Mr Ferrand's room.
extern const TPreparedGame kTheBackRoomsDone;
// The show rooms done: Mr Ferrand's room searched too, back in the
// Ixtlacoya room, whose calendar stone leads to its mini-game.
extern const TPreparedGame kTheShowRoomsDone;
// The Ixtlacoya mini-game won and its staff carried, the museum's library
// searched, the professor's diary read and its build plan carried, the
// scale balanced: in the library the hidden door stands open.
extern const TPreparedGame kTheLibraryDoorOpen;
// That game in Mr Ferrand's showcase with the suction cup and the glass
// cutter carried: his glowing case leads to its close-up.
extern const TPreparedGame kTheArmsToolsFound;
// Mr Ferrand's statue's arm freed from its glass, with the lamp that lay
// behind it: the dark room, still dark, the arm and the Ixtlacoya staff to
// set back.
extern const TPreparedGame kTheArmFreed;
// The museum done: the dark room's objects set back, its print mended and
// its story told; the voyage led to the chapter map, where the airport is
// open.
extern const TPreparedGame kTheMuseumDone;
// The old archive abroad searched, its easel cleaned with the blade (gone
// with the last stain): the journey up the river led to the village's
// landing stage, whose first words were read.
extern const TPreparedGame kTheArchiveDone;
// The merchant's card game won and the boat's chairs carried: the
// professor's lodging in the village, its first words read.
extern const TPreparedGame kTheChairsWon;
// The village done and the boat built: the expedition's camp searched, its
// last words read; the temples' chapter begun.
extern const TPreparedGame kTheCampDone;
// The temples of air and earth done, their crystals carried: the earth
// temple's hall, opened, whose last words led to the temple map.
extern const TPreparedGame kTheAirAndEarthDone;
