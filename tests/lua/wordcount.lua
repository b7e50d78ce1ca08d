-- Counts words of a text and prints them by frequency, then alphabetically.
local text = [[
The quick brown fox jumps over the lazy dog. The dog sleeps;
the fox runs. A quick fox is a happy fox!
]]
local counts, total = {}, 0
for word in string.gfind(string.lower(text), "%a+") do
  counts[word] = (counts[word] or 0) + 1
  total = total + 1
end
local words = {}
for w in pairs(counts) do table.insert(words, w) end
table.sort(words, function(a, b)
  if counts[a] ~= counts[b] then return counts[a] > counts[b] end
  return a < b
end)
print(total .. " words, " .. table.getn(words) .. " distinct")
for _, w in ipairs(words) do print(string.format("%-6s %d", w, counts[w])) end
local lines = 0
for _ in string.gfind(text, "\n") do lines = lines + 1 end
print(lines .. " lines")
