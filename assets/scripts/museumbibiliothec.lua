-- The museum's library (screen 10008): a scene over its picture, with the scenes' bars.
MakeDialog{
  museumbibiliothecwindow{ name = "museumbibiliothec", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10008, scenario_Name = "sc10008", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/museumbibiliothec/museumbibiliothec" } },
  SceneBars()
}
