/*
 * Decides which items the list may show and derives a list picture's name from a scene picture's.
 */
#include "game/scenario/ListPicture.h"

// State 99 is refused only while inScene is not 0.
bool IsListedItem(const TString& spriteName, int32_t state, int32_t inScene)
{
    return spriteName.Find("_shd") < 0 && state != kItemStateInventoryEffect &&
           !(state == kItemStateUnlisted && inScene != 0) && state != kItemStateBox;
}

// For example, "vase_70_3" becomes "vase_3" and then "vase".
TString ListSpriteName(const TString& spriteName)
{
    TString base = spriteName;
    for (const char* part : {"_70", "_20", "_10", "_99", "_3", "_5"})
        base.Replace(part, "");
    if (base.Length() > 0 && base.CharAt(base.Length() - 1) == '_')
        base.Erase(base.Length() - 1);
    return base;
}
