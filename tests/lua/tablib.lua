dofile("check.lua")

local function join(t) return table.concat(t, ",") end

-- sizes
check("getn stops at the first nil", table.getn({1, 2, nil, 4}), 2)
check("getn field n", table.getn({n = 10}), 10)
local sized = {}
table.setn(sized, 5)
check("setn", table.getn(sized), 5)
local withn = {n = 1}
table.setn(withn, 3)
check("setn updates n", withn.n, 3)

-- insert and remove
local t = {1, 2, 3}
table.insert(t, 4)
table.insert(t, 1, 0)
check("insert", join(t), "0,1,2,3,4")
local grow = {1, 2, 3}
table.insert(grow, 10, "x")
check("insert past the end sets the count", table.getn(grow), 10)
check("insert past the end stores", grow[10], "x")
check("remove last", table.remove(t), 4)
check("remove first", table.remove(t, 1), 0)
check("after removes", join(t), "1,2,3")
check("remove from empty", table.remove({}), nil)

-- concat
check("concat range", table.concat({1, 2, 3, 4}, "-", 2, 3), "2-3")
check("concat empty range", table.concat({1, 2}, "-", 3), "")
check("concat numbers", table.concat({1.5, 2}), "1.52")
checkerr("concat non-strings", "bad argument #1 to `concat' (table contains non-strings)",
         function() table.concat({1, {}}) end)
-- a list that is not wide takes only a narrow separator, also when it is empty
for _, list in ipairs({{"a", "b"}, {}, {1, L"b"}}) do
  checkerr("concat wide separator", "bad argument #2 to `concat' (string expected, got wstring)",
           function() table.concat(list, L",") end)
end
local top = {[2147483646] = "y", [2147483647] = "z"}
check("concat up to the largest index", table.concat(top, ",", 2147483646, 2147483647), "y,z")
local long = {}
for i = 1, 300 do long[i] = string.rep("x", i) end
check("concat long", string.len(table.concat(long)), 45150)

-- foreach and foreachi
local sum = 0
table.foreach({a = 1, b = 2}, function(k, v) sum = sum + v end)
check("foreach", sum, 3)
check("foreach stops", table.foreachi({5, 6, 7}, function(i, v) if v == 6 then return i end end), 2)

-- sort
local nums = {5, 3, 8, 1, 9, 2, 7}
table.sort(nums)
check("sort", join(nums), "1,2,3,5,7,8,9")
table.sort(nums, function(a, b) return a > b end)
check("sort descending", join(nums), "9,8,7,5,3,2,1")
local words = {"pear", "apple", "fig"}
table.sort(words)
check("sort strings", join(words), "apple,fig,pear")
local function sorted(t, lt)
  for i = 2, table.getn(t) do if lt(t[i], t[i - 1]) then return false end end
  return true
end
local function less(a, b) return a < b end
local bignums, bigcomp, bigstrs = {}, {}, {}
for i = 1, 1000 do
  bignums[i] = math.mod(i * 7919, 1009)
  bigcomp[i] = bignums[i]
  bigstrs[i] = "s" .. bignums[i]
end
table.sort(bignums)
table.sort(bigcomp, less)
table.sort(bigstrs)
check("sort 1000 numbers", sorted(bignums, less), true)
check("sort 1000 with an order function", sorted(bigcomp, less), true)
check("sort 1000 strings", sorted(bigstrs, less), true)
local withnan = {3, 0 / 0, 1}
table.sort(withnan, function(a, b) return a < b end)
check("sort keeps every element", table.getn(withnan), 3)
local same = {}
for i = 1, 50 do same[i] = 1 end
table.sort(same)
check("sort equal elements", same[50], 1)
checkerr("sort mixed types", "attempt to compare", table.sort, {1, "x", 2})
checkerr("invalid order function", "invalid order function for sorting", table.sort,
         {5, 3, 8, 1, 9, 2, 7, 4, 6, 10, 12, 11}, function(a, b) return true end)
-- `<=' is no strict order, yet some lists get through the sort with it; on
-- others a scan steps one element outside the range before the sort fails
local lessequal = function(a, b) return a <= b end
local loose = {2, 4, 1, 3, 0, 2, 4}
check("sort with <= completes", pcall(table.sort, loose, lessequal), true)
check("sort with <= order", join(loose), "0,1,2,3,2,4,4")
checkerr("sort with <= steps outside", "attempt to compare", table.sort, {5, 5, 5, 5, 5}, lessequal)

done("tablib")
