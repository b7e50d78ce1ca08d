-- Calls with extra arguments: functions that read them through `arg' and
-- functions that only accept them.
local function count(...) return arg.n end
local function sum(...)
  local s = 0
  for i = 1, arg.n do s = s + arg[i] end
  return s
end
local function first(a, ...) return a end
local function log(level, ...) if level > 3 then return arg.n end return 0 end
local total = 0
for i = 1, 300000 do
  total = total + count(i, i) + sum(i, 1, 2) + first(i, 2, 3) + first(i) + log(i - i, i, i)
end
print("checksum", total)
