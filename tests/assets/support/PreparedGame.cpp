#include "tests/assets/support/PreparedGame.h"

SavedItem Carried(const char* name, const char* sprite, const char* inventorySprite, const char* effect)
{
    SavedItem item;
    item.name = name;
    item.spriteName = sprite;
    item.inventorySpriteName = inventorySprite;
    item.effect = effect;
    return item;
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
