t = { [1] = { name = "room" }, f = function(a, b) if a then return { b } end end }
MakeDialog{ w{ name = "room", OnShow = function() do local x, y = 1, 2 end end;
  w = 64, h = -48, ItemList = { "a", 'b', 0x10, 1e2, "room/x", -1, 20, 1, [[long]], "", "", "" },
  Bitmap{ image = "images/backgrounds/room/room" } } }
