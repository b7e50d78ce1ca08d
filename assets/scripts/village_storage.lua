-- The village storehouse (screen 10013): a scene over its picture, with the scenes' bars.
MakeDialog{
  village_storagewindow{ name = "village_storage", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10013, scenario_Name = "sc10013", scenario_Music = "audio/music/village.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/village_storage/village_storage" } },
  SceneBars()
}
