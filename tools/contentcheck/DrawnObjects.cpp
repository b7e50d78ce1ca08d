/*
 * Finds what a built picture is drawn from by swapping its ending for those of the sources. An SVG
 * stands for itself as one object; otherwise the scene files are read line by line for their clip
 * art and drawings. The drawing strings are made comparable between pictures, whichever way they
 * are reached.
 */
#include "tools/contentcheck/DrawnObjects.h"

#include <filesystem>

#include "tools/common/SourceLine.h"

namespace fs = std::filesystem;

namespace {

// A picture's name in the tree without its ".png" or ".jpg".
std::string WithoutEnding(const std::string& picture)
{
    // Only these two endings go, so a name with another dot in it stays whole: "images/a.b" is
    // unchanged.
    const fs::path path(picture);
    const std::string ending = path.extension().string();
    return ending == ".png" || ending == ".jpg" ? path.parent_path().append(path.stem().string()).generic_string()
                                                : picture;
}

}  // namespace

std::string SourcePlace(const std::string& file, int line) { return file + ":" + std::to_string(line); }

std::string SpritePicture(const std::string& sprite) { return "images/sprites/" + sprite + ".png"; }

std::vector<TDrawnObject> DrawnObjects(const std::string& sources, const std::string& picture)
{
    const std::string name = WithoutEnding(picture);
    // An SVG wins over scene files of the same name, which are then not read.
    if (fs::exists(sources + "/" + name + ".svg"))
        return {{name + ".svg", name + ".svg:1", "the picture " + name + ".svg"}};
    std::vector<TDrawnObject> objects;
    for (const char* ending : {".scene", ".scene.in"}) {
        const std::string file = name + ending;
        std::vector<TSourceLine> lines;
        if (!fs::exists(sources + "/" + file) || !ReadSourceFile(sources + "/" + file, lines))
            continue;
        for (const TSourceLine& line : lines) {
            if (line.words.size() < 2)
                continue;
            const std::string& kind = line.words[0];
            const std::string what = kind + " " + line.words[1];
            if (kind == "clipart")
                objects.push_back({"the clip art " + line.words[1], SourcePlace(file, line.number), what});
            else if (kind == "drawing")
                objects.push_back({(fs::path(file).parent_path() / line.words[1]).lexically_normal().generic_string(),
                                   SourcePlace(file, line.number), what});
        }
    }
    return objects;
}
