-- The fire temple's door (screen 10017): a slab of red stone in the temple's
-- front, with its five stones of fire: the flame, the sun, the spark, the
-- volcano and the ember. The way leads down to the fire temple's hall.
MakeDialog{
  TempleDoor{ element = "fire", scenarioID = 10017, scenario_Name = "sc10017", leadsTo = 10023,
    stones = {
      { "flame", recess = { 511, 290 }, loose = { 318, 676 } },
      { "sun", recess = { 631, 290 }, loose = { 292, 258 } },
      { "spark", recess = { 571, 390 }, loose = { 656, 626 } },
      { "volcano", recess = { 511, 490 }, loose = { 860, 258 } },
      { "ember", recess = { 631, 490 }, loose = { 370, 600 } },
    },
  },
  SceneBars()
}
