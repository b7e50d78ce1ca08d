MakeDialog{
  roomwindow{ name = "room", x = 0, y = 0, w = 1024, h = 768,
    bgimage = "images/backgrounds/room/bare", BGw = 1024, BGh = 768, BGx = -2,
    scenario_variables = { "start", "str", "'scripts/general_text_box.lua', body = 'start'" },
    BGlayers = { 0, "images/backgrounds/room/clutter", 0, 0, 1, "images/backgrounds/room/front", 0, 0 },
    sprites = { "images/backgrounds/room/board", 244, 36, 0, 0 },
    ItemList = {
      "lamp_shd", "", 276, 446, "room/lamp_shd", 0, 99, 1, "", "", "", "",
      "key", "", 329, 336, "room/key_70", 1, 3, 1, "moveInventory", "", "", "room/key",
      "cup#2", "", 10, 20, "room/cup", 0, 10, 0, "", "", "", "cup_glow";
    } },
  SceneBars()
}
