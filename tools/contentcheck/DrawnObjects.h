#pragma once

#include <string>
#include <vector>

// One object a source draws: what it is drawn from (the clip art's path, or
// our own SVG's path inside the content sources), where it is written
// ("file:line") and how the source names it.
struct TDrawnObject {
    std::string drawing;
    std::string place;
    std::string what;
};

// "file:line".
std::string SourcePlace(const std::string& file, int line);

// The built picture of a sprite, "images/sprites/SPRITE.png".
std::string SpritePicture(const std::string& sprite);

// The objects drawn by the source of a built picture (a scene, or one SVG
// of our own) under SOURCES; none for a picture without one.
std::vector<TDrawnObject> DrawnObjects(const std::string& sources, const std::string& picture);
