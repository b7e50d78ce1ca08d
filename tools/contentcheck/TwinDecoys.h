#pragma once

#include <string>
#include <vector>

// No unlisted object of a scene is drawn from the same drawing as an item
// its list may ask for: the list shows the item's silhouette, which keeps
// neither its size nor its colour, so a smaller or tinted copy of the same
// drawing fits it as well and the player's click on it is a miss. A
// drawing is the clip art's path, or our own SVG's path inside the content
// sources; the objects of a scene are those of the sources of the pictures
// its table lays (its screen picture, "bgimage", "BGlayers" and "sprites")
// and its items: a listed one's sprite source, or the source a "fit" rule
// cut it from.
//
// Reads each scene table of the content sources (SOURCES/scripts/*.lua
// holding a "scenarioID"); each twin is one complaint, "file:line: what",
// naming the unlisted object's line, the listed item and its table's line.
std::vector<std::string> TwinDecoyComplaints(const std::string& sources);
