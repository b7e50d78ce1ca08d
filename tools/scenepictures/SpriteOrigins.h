#pragma once

#include <map>
#include <string>
#include <vector>

// Which picture each sprite of a screen's folder was fitted from: the "fit"
// rules of the rule lists in the folder's source, images/sprites/SCREEN/
// (an item cut from the library at its size in the room).
class TSpriteOrigins {
public:
    // False, with "file:line: what" on the error output, for a rule list
    // that cannot be read; a folder without rule lists has no origins.
    bool Read(const std::string& sources, const std::string& screen);
    // The picture the sprite ("images/sprites/SCREEN/ITEM.png") was fitted
    // from, or the sprite itself: the best source of its other sizes.
    std::string BestSource(const std::string& sprite) const;
    // The rule lists read.
    const std::vector<std::string>& Files() const { return files; }

private:
    std::map<std::string, std::string> fittedFrom;
    std::vector<std::string> files;
};
