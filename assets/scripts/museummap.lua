-- The museum's travel map (screen 30002), laid out at the screen's origin
-- in the window the game knows as "Mapholder": it closes that window
-- before it opens the room chosen on the map.
MakeDialog{
  name = "Mapholder",
  MapsWnd{ name = "museummap", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "background", image = "images/backgrounds/museummap/museummap" } },
}
