-- The Ferrand show room (screen 10004): a scene over its picture, with the scenes' bars.
MakeDialog{
  ferrandshowwindow{ name = "ferrandshow", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10004, scenario_Name = "sc10004", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/ferrandshow/ferrandshow" } },
  SceneBars()
}
