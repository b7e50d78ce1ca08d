-- Array tables: fill, read back and update in place.
local n = 1000000
local a = {}
for i = 1, n do a[i] = i * 2 end
local sum = 0
for pass = 1, 10 do
  for i = 1, n do
    a[i] = a[i] + pass
    sum = sum + a[i]
  end
end
print("checksum", sum)
