#pragma once

#include <string>
#include <vector>

// The list pictures of one scene tell its items apart: the player matches
// a shape, whatever its size, so two items the list may ask for whose
// shapes, each fitted whole into one square, cover the same pixels (90% or
// more of the two together) are a pair to redraw. A shape that is a plain
// disc, oval or box (90% of it, stretched over the square) needs inner
// lines in full ink over its wash (a tenth to nine tenths of its inside)
// for a player to name it.
//
// What a player matches at the list's size is coarser than an outline:
// two pictures whose ink, taken in at a glance (InkGlance.h), differs by
// less than 12% in some turn or mirror of one are named as alike too (two
// tilted books, a palette drawn as a lump beside a jug). And a compact
// shape (filling 80% of its convex hull) whose inside is more than 55%
// lines in full ink is a dark mass whose parts run together (a compass
// rose, binoculars' lenses and straps).
//
// Reads each scene table of the content sources and the list pictures of
// its listed items in the built tree ROOT; each fault is one complaint,
// "file:line: what", at the item's line of the table.
std::vector<std::string> ListLikenessComplaints(const std::string& root, const std::string& sources);
