dofile("check.lua")

local function count(t)
  local n = 0
  for _ in pairs(t) do n = n + 1 end
  return n
end

local weakk = setmetatable({}, {__mode = "k"})
local weakv = setmetatable({}, {__mode = "v"})
local weakkv = setmetatable({}, {__mode = "kv"})
local keep = {}
weakk[keep] = 1
weakk[{}] = 2
weakv[1] = keep
weakv[2] = {}
weakkv[{}] = keep
weakkv[keep] = {}
weakkv[keep] = nil
weakkv.x = keep
-- strings and wide strings are values, never weak
weakv[3] = "str" .. "ing"
weakk[L"wide" .. 1] = true
weakv[4] = L"w" .. 2
collectgarbage()

check("weak keys drop unreferenced", count(weakk), 2)
check("weak keys keep referenced", weakk[keep], 1)
check("weak keys keep wide", weakk[L"wide1"], true)
check("weak values", weakv[1] == keep and weakv[2] == nil, true)
check("weak values keep strings", weakv[3], "string")
check("weak values keep wide", weakv[4], L"w2")
check("weak both", count(weakkv), 1)

-- a cache that forgets
local cache = setmetatable({}, {__mode = "v"})
local function get(k)
  local v = cache[k]
  if not v then v = {k}; cache[k] = v end
  return v
end
local held = get("a")
get("b")
collectgarbage()
check("cache keeps held", cache.a, held)
check("cache drops free", cache.b, nil)

-- gcinfo reports kilobytes in use and the threshold
local used, threshold = gcinfo()
check("gcinfo", type(used) == "number" and type(threshold) == "number" and used <= threshold, true)

done("weak")
