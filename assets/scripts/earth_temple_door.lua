-- The earth temple's door (screen 10016): a slab of the jungle's green in
-- the temple's front, with its five stones of the earth: the leaf, the
-- mountain, the tree, the sprout and the cairn. The way leads down to the
-- earth temple's hall.
MakeDialog{
  TempleDoor{ element = "earth", scenarioID = 10016, scenario_Name = "sc10016", leadsTo = 10021,
    stones = {
      { "leaf", recess = { 511, 290 }, loose = { 212, 612 } },
      { "mountain", recess = { 631, 290 }, loose = { 292, 258 } },
      { "tree", recess = { 571, 390 }, loose = { 484, 618 } },
      { "sprout", recess = { 511, 490 }, loose = { 860, 258 } },
      { "cairn", recess = { 631, 490 }, loose = { 880, 604 } },
    },
  },
  SceneBars()
}
