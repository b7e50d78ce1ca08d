dofile("check.lua")

local cases = {
  {"6 & 3", 6 & 3, 2},
  {"6 | 3", 6 | 3, 7},
  {"1 << 33", 1 << 33, 2},
  {"-1 >> 28", -1 >> 28, 15},
  {"-1 & -1", -1 & -1, 4294967295},
  {"2.9 & 7", 2.9 & 7, 2},
  {"2 ^ 3 is xor", 2 ^ 3, 1},
  {"0xFFFFFFFF ^ 1", 0xFFFFFFFF ^ 1, 4294967294},
  {"1 + 2 & 3", 1 + 2 & 3, 3},
  {"precedence over *", 2 * 3 & 1, 2},
  {"left to right", 1 << 4 >> 2, 4},
  {"hex literal", 0x10, 16},
  {"max hex", 0xffffffff, 4294967295},
  {"shift by 32", 5 << 32, 5},
  {"unary minus first", -1 & 0xFF, 255},
  {"1e300 & 1", 1e300 & 1, 0},
}
for _, c in ipairs(cases) do check(c[1], c[2], c[3]) end

check("shift then concat", 1 << 1 .. "x", "2x")
check("string power path", "2" ^ 3, 8)
checkerr("strings are not bitwise", "attempt to perform arithmetic", function() return "2" & 3 end)

-- a 32-bit hash in script code
local function hash(s)
  local h = 5381
  for i = 1, string.len(s) do
    h = ((h << 5) + h + string.byte(s, i)) & 0xFFFFFFFF
  end
  return h
end
check("djb2", hash("hello"), 261238937)

done("bitwise")
