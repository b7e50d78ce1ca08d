-- The air temple's door (screen 10018): a scene over its picture, with the scenes' bars.
MakeDialog{
  air_temple_doorwindow{ name = "air_temple_door", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10018, scenario_Name = "sc10018", scenario_Music = "audio/music/temples.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/air_temple_door/air_temple_door" } },
  SceneBars()
}
