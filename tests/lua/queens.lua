-- N-queens: counts the solutions for 1 to 8 queens and prints the first for 8.
local function solve(n, onsolution)
  local cols, d1, d2, pos = {}, {}, {}, {}
  local count = 0
  local function place(row)
    if row > n then
      count = count + 1
      if onsolution then onsolution(pos) end
      return
    end
    for c = 1, n do
      if not cols[c] and not d1[row + c] and not d2[row - c + n] then
        cols[c], d1[row + c], d2[row - c + n] = true, true, true
        pos[row] = c
        place(row + 1)
        cols[c], d1[row + c], d2[row - c + n] = nil, nil, nil
      end
    end
  end
  place(1)
  return count
end

for n = 1, 8 do print(n .. " queens: " .. solve(n) .. " solutions") end
local first
solve(8, function(pos) if not first then first = table.concat(pos, " ") end end)
print("first: " .. first)
for row = 1, 8 do
  local c = tonumber(string.sub(first, row * 2 - 1, row * 2 - 1))
  print(string.rep(". ", c - 1) .. "Q" .. string.rep(" .", 8 - c))
end
