dofile("check.lua")

local h = {&16}
for k = 1, 16 do h["k" .. k] = k end
check("hash hint", h.k16, 16)
local a = {&0 &100}
check("array hint is no count", table.getn(a), 0)
for k = 1, 100 do a[k] = k end
check("array hint", table.getn(a), 100)
local mixed = {&4 &2, 1, 2, 3}
check("hints with items", mixed[1] + mixed[2] + mixed[3], 6)
local semi = {&1; x = 1}
check("hint then semicolon", semi.x, 1)
local x, y = 6, 3
local expr = {x & y}
check("bitwise item is not a hint", expr[1], 2)
local f, msg = loadstring("return {&x}")
check("hint must be a number", f, nil)
check("hint message", string.find(msg, "size expected following & (line 1)", 1, true) ~= nil, true)

done("sizehints")
