-- The village's landing stage (screen 10011): a scene over its picture, with the scenes' bars.
MakeDialog{
  landing_stagewindow{ name = "landing_stage", x = 0, y = 0, w = 1024, h = 768,
    scenarioID = 10011, scenario_Name = "sc10011", scenario_Music = "audio/music/village.ogg",
    Bitmap{ name = "background", image = "images/backgrounds/landing_stage/landing_stage" } },
  SceneBars()
}
