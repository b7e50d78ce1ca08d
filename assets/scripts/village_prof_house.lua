-- The professor's lodging in the village (screen 10014): a scene over its picture, with the scenes' bars.
MakeDialog{
  village_prof_housewindow{ name = "village_prof_house", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10014, scenario_Name = "sc10014", scenario_Music = "audio/music/village.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/village_prof_house/village_prof_house" } },
  SceneBars()
}
