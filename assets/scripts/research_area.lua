-- The research area before the ruined temple (screen 10015): a scene over its picture, with the scenes' bars.
MakeDialog{
  research_areawindow{ name = "research_area", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10015, scenario_Name = "sc10015", scenario_Music = "audio/music/village.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/research_area/research_area" } },
  SceneBars()
}
