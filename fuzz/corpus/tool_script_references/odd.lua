--[[ comment ]] layers = { { "p", "", 0, 0, 1 }, 1.5e-3 } GetString "x" SetBitmap( "w", "pic\65\
" ) a = b .. "c" ~= d
