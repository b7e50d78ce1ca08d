-- Pattern matching: find, gsub with strings and functions, captures.
local words = {}
for i = 1, 2000 do words[i] = "word" .. i .. " = value" .. (i * 7) .. ";" end
local text = table.concat(words, " ")
local count = 0
for pass = 1, 60 do
  local pos = 1
  while true do
    local s, e, k, v = string.find(text, "(%w+) = (%w+);", pos)
    if not s then break end
    count = count + string.len(k) + string.len(v)
    pos = e + 1
  end
  local replaced, n = string.gsub(text, "value(%d+)", "v%1")
  count = count + n + string.len(replaced)
  local _, m = string.gsub(text, "%d+", function(d) return d + 1 end)
  count = count + m
end
print("checksum", count)
