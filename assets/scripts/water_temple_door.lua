-- The water temple's door (screen 10019): a scene over its picture, with the scenes' bars.
MakeDialog{
  water_temple_doorwindow{ name = "water_temple_door", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10019, scenario_Name = "sc10019", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/water_temple_door/water_temple_door" } },
  SceneBars()
}
