MakeDialog{
  Bitmap{ image = "images/a", graphics = { "b", "c" } },
  Text{ label = "menu_button" },
}
SplashList = { "x", "images/s/", "scripts/m.lua", "", "a.lua, b.lua", "ID=FLASH_S1,BG_FILE=bg", "m.ogg", "" }
DisplayDialog{ "scripts/d.lua", body = [[long [[nested]] ]] }
