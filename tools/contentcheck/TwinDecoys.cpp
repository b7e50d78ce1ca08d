#include "tools/contentcheck/TwinDecoys.h"

#include <algorithm>
#include <filesystem>

#include "game/scenario/ListPicture.h"
#include "tools/common/SourceLine.h"
#include "tools/contentcheck/SceneTables.h"

namespace fs = std::filesystem;

namespace {

// One object a source draws: what it is drawn from, where it is written
// and how the source names it.
struct TDrawnObject {
    std::string drawing;
    std::string place;
    std::string what;
};

std::string Place(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// A picture's name in the tree without its ".png" or ".jpg".
std::string WithoutEnding(const std::string& picture)
{
    const fs::path path(picture);
    const std::string ending = path.extension().string();
    return ending == ".png" || ending == ".jpg" ? path.parent_path().append(path.stem().string()).generic_string()
                                                : picture;
}

// The objects drawn by the source of a built picture (a scene, or one SVG
// of our own); none for a picture without one.
std::vector<TDrawnObject> DrawnObjects(const std::string& sources, const std::string& picture)
{
    const std::string name = WithoutEnding(picture);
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
                objects.push_back({"the clip art " + line.words[1], Place(file, line.number), what});
            else if (kind == "drawing")
                objects.push_back({(fs::path(file).parent_path() / line.words[1]).lexically_normal().generic_string(),
                                   Place(file, line.number), what});
        }
    }
    return objects;
}

std::string SpritePicture(const std::string& sprite) { return "images/sprites/" + sprite + ".png"; }

void CheckScene(const std::string& sources, const TSceneTable& table, const TSpriteOrigins& origins,
                std::vector<std::string>& complaints)
{
    std::vector<std::string> laid;
    if (table.namesOwnPicture)
        laid.push_back("images/backgrounds/" + table.screen + "/" + table.screen);
    if (!table.background.empty())
        laid.push_back(table.background);
    for (const std::vector<TPlacedPicture>* pictures : {&table.layers, &table.stills})
        for (const TPlacedPicture& picture : *pictures)
            laid.push_back(picture.picture);
    std::sort(laid.begin(), laid.end());
    laid.erase(std::unique(laid.begin(), laid.end()), laid.end());

    std::vector<TDrawnObject> unlisted;
    for (const std::string& picture : laid)
        for (const TDrawnObject& object : DrawnObjects(sources, picture))
            unlisted.push_back(object);
    for (const TSceneItem& item : table.items) {
        if (item.inScene == 0 || IsListedItem(item.sprite.c_str(), item.state, item.inScene))
            continue;
        for (const TDrawnObject& object : DrawnObjects(sources, origins.BestSource(SpritePicture(item.sprite))))
            unlisted.push_back({object.drawing, Place(table.file, item.line), "the item " + item.name});
    }
    for (const TSceneItem& item : table.items) {
        if (!IsListedItem(item.sprite.c_str(), item.state, item.inScene))
            continue;
        for (const TDrawnObject& drawn : DrawnObjects(sources, origins.BestSource(SpritePicture(item.sprite))))
            for (const TDrawnObject& twin : unlisted)
                if (twin.drawing == drawn.drawing)
                    complaints.push_back(twin.place + ": " + twin.what + " is an unlisted twin of the listed " +
                                         item.name + " (" + Place(table.file, item.line) + "), both drawn from " +
                                         drawn.drawing + ": the list's silhouette fits either");
    }
}

}  // namespace

std::vector<std::string> TwinDecoyComplaints(const std::string& sources)
{
    std::vector<std::string> complaints;
    for (const TSourceScene& scene : ReadSourceScenes(sources, complaints))
        CheckScene(sources, scene.table, scene.origins, complaints);
    return complaints;
}
