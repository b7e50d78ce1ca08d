-- The first chapter's map (screen 30001): the town with the professor's
-- house, the museum and the airfield.
MakeDialog{
  MapsWindow{ name = "chapter01maps", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/chapter01maps/chapter01maps" } },
}
