-- The museum's travel map (screen 30002), laid out at the screen's origin.
-- The map finds its windows below the one named "Mapholder". That is a
-- window of its own: the game closes a top window named "Mapholder" before
-- it opens the room chosen on the map, and the screen the map was swapped
-- into must stay open for that room.
MakeDialog{
  Window{ name = "Mapholder", x = 0, y = 0, w = 1024, h = 768,
    MapsWnd{ name = "museummap", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "background", image = "images/backgrounds/museummap/museummap" } },
  },
}
