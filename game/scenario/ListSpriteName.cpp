/*
 * Strips the number marks from a scene picture's name, so that "cup_20_" becomes "cup_" and then
 * "cup".
 */
#include "game/scenario/ListSpriteName.h"

TString ListSpriteName(const TString& spriteName)
{
    TString base = spriteName;
    for (const char* part : {"_70", "_20", "_10", "_99", "_3", "_5"})
        base.Replace(part, "");
    if (base.Length() > 0 && base.CharAt(base.Length() - 1) == '_')
        base.Erase(base.Length() - 1);
    return base;
}
