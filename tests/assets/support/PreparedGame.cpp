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
