-- The old archive beneath the library (screen 10010): a scene over its picture, with the scenes' bars.
MakeDialog{
  elbibliothequewindow{ name = "elbibliotheque", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10010, scenario_Name = "sc10010", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/elbibliotheque/elbibliotheque" } },
  SceneBars()
}
