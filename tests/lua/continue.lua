dofile("check.lua")

-- continue in each kind of loop
local s = ""
for i = 1, 6 do
  if math.mod(i, 2) == 0 then continue end
  s = s .. i
end
check("numeric for", s, "135")

s = ""
for _, v in ipairs({"a", "b", "c", "d"}) do
  if v == "b" then continue end
  s = s .. v
end
check("generic for", s, "acd")

local i, evals = 0, 0
local function cond() evals = evals + 1; return i < 5 end
s = ""
while cond() do
  i = i + 1
  if i == 3 then continue end
  s = s .. i
end
check("while re-evaluates", s, "1245")
check("while condition count", evals, 6)

i = 0
s = ""
repeat
  i = i + 1
  if i == 2 then continue end
  s = s .. i
until i >= 4
check("repeat evaluates until", s, "134")

-- levels
s = ""
for a = 1, 3 do
  for b = 1, 3 do
    if b == 2 then continue 2 end
    s = s .. a .. b .. " "
  end
end
check("continue 2", s, "11 21 31 ")
s = ""
for a = 1, 3 do
  for b = 1, 3 do
    if a == 2 then break 2 end
    s = s .. a .. b .. " "
  end
end
check("break 2", s, "11 12 13 ")
local n = 0
while true do
  n = n + 1
  if n == 3 then break 1 end
end
check("break 1", n, 3)

-- closures made before a continue keep their own iteration's value
local fs = {}
for k = 1, 3 do
  local v = k * 2
  fs[k] = function() return v end
  if k < 3 then continue end
end
check("closures across continue", fs[1]() .. fs[2]() .. fs[3](), "246")

-- compile errors
local cases = {
  {"break 0", "while true do break 0 end", "loop block number out of range"},
  {"break 101", "while true do break 101 end", "loop block number out of range"},
  {"break 1.5", "while true do break 1.5 end", "loop block number must be integer"},
  {"continue outside", "continue", "no loop to continue"},
  {"continue 3", "for i=1,2 do for j=1,2 do continue 3 end end", "no loop to continue"},
  {"break outside", "break", "no loop to break"},
  {"loops of the enclosing function", "while true do local f = function() break end end", "no loop to break"},
  {"continue not last", "while true do continue; x = 1 end", "expected"},
}
for _, c in ipairs(cases) do
  local f, msg = loadstring(c[2])
  check(c[1] .. " fails", f, nil)
  check(c[1] .. " message", msg and string.find(msg, c[3], 1, true) ~= nil, true)
end

done("continue")
