#pragma once

#include <string>
#include <vector>

// A card a scene opens ("scripts/comics.lua" with name = 'NAME', the picture
// "images/comics/NAME") pictures beside its words only things of that
// scene's item list: what the place kept or gave. A card that draws a thing
// found elsewhere tells the player it came from here. A thing is told by
// its drawing (the clip art's path, or our own SVG's), as an item's sprite
// or the library picture a "fit" rule cut it from is drawn.
//
// Reads each scene table of the content sources (SOURCES/scripts/*.lua
// holding a "scenarioID"); each thing a card draws that no item of its
// scene is drawn from is one complaint, "file:line: what", at the card's
// line; a card the scene names without a source is one too, at the scene's.
std::vector<std::string> CardPictureComplaints(const std::string& sources);
