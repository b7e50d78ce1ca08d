/*
 * Finds listed items that share a drawing with something in the same scene the list does not ask
 * for. For each scene, CheckScene first gathers the unlisted objects, from the laid pictures and
 * from the unlisted items, and then compares every listed item's drawings with them. The whole
 * unlisted set must be ready before that second pass, since an unlisted item may come after its
 * listed twin in the table.
 */
#include "tools/contentcheck/TwinDecoys.h"

#include <algorithm>

#include "game/scenario/ListPicture.h"
#include "tools/contentcheck/DrawnObjects.h"
#include "tools/contentcheck/SceneTables.h"

namespace {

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
    // unique drops only neighbouring duplicates, hence the sort before it. A picture laid twice
    // would otherwise have each of its twins told twice.
    laid.erase(std::unique(laid.begin(), laid.end()), laid.end());

    std::vector<TDrawnObject> unlisted;
    for (const std::string& picture : laid)
        for (const TDrawnObject& object : DrawnObjects(sources, picture))
            unlisted.push_back(object);
    for (const TSceneItem& item : table.items) {
        // Items with inScene 0 are left out, and listed ones wait for the second pass.
        if (item.inScene == 0 || IsListedItem(item.sprite.c_str(), item.state, item.inScene))
            continue;
        // The drawing is kept, but place and description are replaced by the item's own table line
        // and name, so that the complaint points at the row to change.
        for (const TDrawnObject& object : DrawnObjects(sources, origins.BestSource(SpritePicture(item.sprite))))
            unlisted.push_back({object.drawing, SourcePlace(table.file, item.line), "the item " + item.name});
    }
    for (const TSceneItem& item : table.items) {
        if (!IsListedItem(item.sprite.c_str(), item.state, item.inScene))
            continue;
        for (const TDrawnObject& drawn : DrawnObjects(sources, origins.BestSource(SpritePicture(item.sprite))))
            for (const TDrawnObject& twin : unlisted)
                if (twin.drawing == drawn.drawing)
                    complaints.push_back(twin.place + ": " + twin.what + " is an unlisted twin of the listed " +
                                         item.name + " (" + SourcePlace(table.file, item.line) + "), both drawn from " +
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
