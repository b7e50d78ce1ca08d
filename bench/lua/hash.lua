-- Hash tables with string and number keys.
local t = {}
local keys = {}
for i = 1, 200000 do keys[i] = "key" .. i end
for pass = 1, 5 do
  for i = 1, 200000 do
    local k = keys[i]
    t[k] = (t[k] or 0) + i
  end
end
local sum = 0
for k, v in pairs(t) do sum = sum + v end
local sparse = {}
for i = 1, 300000 do sparse[i * 7919] = i end
for i = 1, 300000 do sum = sum + sparse[i * 7919] end
print("checksum", sum)
