/*
 * Gathers the drawings behind a scene's items into one set, then finds the cards in the scene's
 * text and looks up what each card draws in that set. Both sides go through DrawnObjects, so a
 * thing matches only when its drawing string is the same on both.
 */
#include "tools/contentcheck/CardPictures.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

#include "tools/contentcheck/DrawnObjects.h"
#include "tools/contentcheck/SceneTables.h"

namespace fs = std::filesystem;

namespace {

// The name must follow the script's path directly: scripts/comics.lua", name = "Map_1" gives
// Map_1, but another argument between the two hides the card.
const std::regex kCardName(R"(scripts/comics\.lua['"]\s*,\s*name\s*=\s*['"]([A-Za-z0-9_]+)['"])");

void CheckScene(const std::string& sources, const TSourceScene& scene, std::vector<std::string>& complaints)
{
    std::set<std::string> things;
    for (const TSceneItem& item : scene.table.items)
        for (const TDrawnObject& drawn : DrawnObjects(sources, scene.origins.BestSource(SpritePicture(item.sprite))))
            things.insert(drawn.drawing);
    for (std::sregex_iterator card(scene.text.begin(), scene.text.end(), kCardName), end; card != end; ++card) {
        const std::string picture = "images/comics/" + (*card)[1].str();
        const std::vector<TDrawnObject> drawn = DrawnObjects(sources, picture);
        if (drawn.empty() && !fs::exists(sources + "/" + picture + ".scene")) {
            const auto line = 1 + std::count(scene.text.begin(), scene.text.begin() + card->position(), '\n');
            complaints.push_back(SourcePlace(scene.table.file, int(line)) + ": the card " + picture + " has no source");
            continue;
        }
        // One complaint for each foreign object, so a card may get several.
        for (const TDrawnObject& object : drawn)
            if (!things.count(object.drawing))
                complaints.push_back(object.place + ": " + object.what + " is no thing of the list of " +
                                     scene.table.file + ", whose card it is: the card shows it as kept there");
    }
}

}  // namespace

std::vector<std::string> CardPictureComplaints(const std::string& sources)
{
    std::vector<std::string> complaints;
    for (const TSourceScene& scene : ReadSourceScenes(sources, complaints))
        CheckScene(sources, scene, complaints);
    return complaints;
}
