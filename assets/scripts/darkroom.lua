-- The dark room (screen 10009): a scene over its picture, with the scenes' bars.
MakeDialog{
  darkroomwindow{ name = "darkroom", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10009, scenario_Name = "sc10009", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/darkroom/darkroom" } },
  SceneBars()
}
