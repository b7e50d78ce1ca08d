-- The museum's store (screen 10007): a scene over its picture, with the scenes' bars.
MakeDialog{
  storageroomwindow{ name = "storageroom", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10007, scenario_Name = "sc10007", scenario_Music = "audio/music/museum.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/storageroom/storageroom" } },
  SceneBars()
}
