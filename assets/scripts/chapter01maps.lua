-- The first chapter's map (screen 30001): the town with the professor's
-- house, the museum and the airfield. The map shows a place's ring while
-- the pointer is over it and a seal over each place finished, and the
-- photograph frame at the lower left shows the place under the pointer.
MakeDialog{
  MapsWindow{ name = "chapter01maps", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/chapter01maps/chapter01maps" },
    Bitmap{ name = "Profhause", x = 140, y = 290, image = "images/backgrounds/chapter01maps/profhause" },
    Bitmap{ name = "Museum", x = 550, y = 110, image = "images/backgrounds/chapter01maps/museum" },
    Bitmap{ name = "Airport", x = 740, y = 480, image = "images/backgrounds/chapter01maps/airport" },
    Bitmap{ name = "phX", x = 284, y = 272, image = "images/backgrounds/chapter01maps/done" },
    Bitmap{ name = "MusX", x = 732, y = 90, image = "images/backgrounds/chapter01maps/done" },
    Bitmap{ name = "DYNKEP", x = 74, y = 496 },
  },
}
