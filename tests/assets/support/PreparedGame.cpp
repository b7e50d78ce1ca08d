/*
 * Builds the items and progress keys of prepared games and holds two such games. Each item builder
 * ends in Carried, FoundIn working out the picture path first and ShowPiece going through FoundIn.
 * With and At work on copies, so one stage can be the base of several games and stays as it was.
 */
#include "tests/assets/support/PreparedGame.h"

#include <string>
#include <utility>

SavedItem Carried(const char* name, const char* sprite, const char* inventorySprite, const char* effect)
{
    SavedItem item;
    item.name = name;
    item.spriteName = sprite;
    item.inventorySpriteName = inventorySprite;
    item.effect = effect;
    return item;
}

SavedItem FoundIn(const char* scene, const char* name, const char* effect)
{
    // One path serves as both the scene's picture and the bar's: scene "hall" and name "key" give
    // "hall/key".
    const std::string picture = std::string(scene) + "/" + name;
    return Carried(name, picture.c_str(), picture.c_str(), effect);
}

SavedItem ShowPiece(const char* name) { return FoundIn("museumbackreception", name, "moveInventory"); }

TKeys With(TKeys keys, const TKeys& more)
{
    // Appended, not merged: a key given again stands twice, and its later value holds.
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

TPreparedGame At(const TPreparedGame& stage, int32_t screen, const TKeys& more)
{
    TPreparedGame game = stage;
    game.screen = screen;
    game.keys = With(std::move(game.keys), more);
    return game;
}

const TPreparedGame kAtTheTornLetter = {
    "Scribe",
    20002,
    {{"StartingLetter", "1"}, {"StartingLetterClose", "1"}, {"CH01MapsFirstOpen", "1"}, {"ProfHauseOpened", "1"}}};

const TPreparedGame kAtTheEasel = {
    "Restorer",
    20008,
    {{"StartingLetter", "1"},
     {"StartingLetterClose", "1"},
     {"ProfHauseFinished", "1"},
     {"MuseumFinished", "1"},
     {"EBFirstDialog", "1"},
     {"EBFindMap", "1"},
     {"EBFindBlade", "1"}},
    {Carried("restorer_blade", "elbibliotheque/restorer_blade", "elbibliotheque/restorer_blade", "moveInventory")}};
