-- Sorting numbers and strings, with and without an order function.
local seed = 12345
local function rand()
  seed = seed * 1103515245 + 12345
  seed = seed - math.floor(seed / 2147483648) * 2147483648
  return seed
end
local nums = {}
for i = 1, 200000 do nums[i] = rand() end
table.sort(nums)
local strs = {}
for i = 1, 50000 do strs[i] = "s" .. rand() end
table.sort(strs, function(a, b) return a > b end)
local sum = 0
for i = 1, 200000, 1000 do sum = sum + nums[i] end
print("checksum", sum, strs[1], strs[50000])
