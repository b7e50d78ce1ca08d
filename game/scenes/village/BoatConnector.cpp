/*
 * Copies a connector's entry into constant fields and loads its picture if a file is named, hidden
 * at first unless always shown.
 */
#include "game/scenes/village/BoatConnector.h"

#include "game/scenes/village/BoatWire.h"

CBoatConnector::CBoatConnector(const TConnectorEntry& entry)
    : name(entry.name), hit(entry.hit), id(entry.id),
      picture(entry.file.Length() > 0 ? LoadBoatPicture(entry.file, entry.corner) : nullptr),
      alwaysShown(entry.alwaysShown), pulsing(entry.pulsing)
{
    if (picture)
        picture->SetVisible(alwaysShown);
}
