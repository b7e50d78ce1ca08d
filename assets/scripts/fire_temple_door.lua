-- The fire temple's door (screen 10017): a scene over its picture, with the scenes' bars.
MakeDialog{
  fire_temple_doorwindow{ name = "fire_temple_door", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10017, scenario_Name = "sc10017", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/fire_temple_door/fire_temple_door" } },
  SceneBars()
}
