-- String building: concatenation, table.concat, sub and format.
local parts = {}
local total = 0
for i = 1, 200000 do
  local s = "item" .. i .. ":" .. (i * 3)
  parts[i] = s
  total = total + string.len(s)
end
local joined = table.concat(parts, ",")
total = total + string.len(joined)
local acc = ""
for i = 1, 20000 do
  acc = acc .. string.sub("abcdefghij", 1 + i - math.floor(i / 10) * 10, 10)
  if string.len(acc) > 1000 then acc = "" end
end
for i = 1, 100000 do
  total = total + string.len(string.format("%d %s %5.2f", i, "x", i / 7))
end
print("checksum", total + string.len(acc))
