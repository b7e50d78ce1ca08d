local t = {&4 &8, 1, 2, 3; x = 1, y = L"wide"}
for i = 1, 10 do
  for j = 1, 10 do
    if j == 2 then continue 2 end
    if i > 5 then break 2 end
  end
end
local k = 0
while k < 10 do k = k + 1; if k & 1 == 1 then continue end end
repeat k = k - 1 until k <= 0
for key, value in next, t do t[key] = value end
