-- The water temple's door (screen 10019): a slab of blue-grey stone in the
-- temple's front, with its six stones of water: the wave, two drops, the
-- fish, the shell and the moon. The way leads down to the water temple's
-- hall.
MakeDialog{
  TempleDoor{ element = "water", scenarioID = 10019, scenario_Name = "sc10019", leadsTo = 10022,
    stones = {
      { "wave", recess = { 511, 290 }, loose = { 212, 612 } },
      -- the two drops are alike: either fits either drop's recess
      { "drop1", picture = "drop", fits = { "drop1", "drop2" }, recess = { 631, 290 }, loose = { 292, 258 } },
      { "drop2", picture = "drop", fits = { "drop1", "drop2" }, recess = { 511, 390 }, loose = { 484, 618 } },
      { "fish", recess = { 631, 390 }, loose = { 656, 626 } },
      { "shell", recess = { 511, 490 }, loose = { 880, 604 } },
      { "moon", recess = { 631, 490 }, loose = { 370, 600 } },
    },
  },
  SceneBars()
}
