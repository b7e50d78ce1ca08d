-- Numeric loops with floating-point arithmetic.
local sum = 0
for i = 1, 5000 do
  for j = 1, 5000 do
    sum = sum + (i * j) / (i + j)
  end
end
print("checksum", math.floor(sum))
