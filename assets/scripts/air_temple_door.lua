-- The air temple's door (screen 10018): a slab of pale stone in the temple's
-- front, with its five stones of the air: the feather, the cloud, the bird,
-- the wind and the whirl. The way leads down to the air temple's hall.
MakeDialog{
  TempleDoor{ element = "air", scenarioID = 10018, scenario_Name = "sc10018", leadsTo = 10024,
    stones = {
      { "feather", recess = { 511, 290 }, loose = { 318, 676 } },
      { "cloud", recess = { 631, 290 }, loose = { 860, 258 } },
      { "bird", recess = { 571, 390 }, loose = { 484, 618 } },
      { "wind", recess = { 511, 490 }, loose = { 212, 612 } },
      { "whirl", recess = { 631, 490 }, loose = { 370, 600 } },
    },
  },
  SceneBars()
}
