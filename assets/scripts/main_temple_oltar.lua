-- The great altar (screen 10026): a scene over its picture, with the scenes' bars.
MakeDialog{
  main_temple_oltar_window{ name = "main_temple_oltar", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10026, scenario_Name = "sc10026", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/main_temple_oltar/main_temple_oltar" } },
  SceneBars()
}
