dofile("check.lua")

-- values pass both ways through resume and yield
local co = coroutine.create(function(a, b)
  check("first resume arguments", a + b, 3)
  local c = coroutine.yield(a * 10, b * 10)
  check("yield result", c, "again")
  local d, e = coroutine.yield()
  return d .. e
end)
check("new status", coroutine.status(co), "suspended")
local ok, x, y = coroutine.resume(co, 1, 2)
check("resume ok", ok, true)
check("yielded values", x + y, 30)
check("status after yield", coroutine.status(co), "suspended")
coroutine.resume(co, "again")
local ok2, joined = coroutine.resume(co, "p", "q")
check("return value", joined, "pq")
check("dead", coroutine.status(co), "dead")
local ok3, msg = coroutine.resume(co)
check("resume dead fails", ok3, false)
check("resume dead message", msg, "cannot resume dead coroutine")

-- a running coroutine sees itself as running
local self_status
local me
me = coroutine.create(function() self_status = coroutine.status(me) end)
coroutine.resume(me)
check("running", self_status, "running")

-- generators with wrap
local function range(n)
  return coroutine.wrap(function() for i = 1, n do coroutine.yield(i) end end)
end
local sum = 0
for v in range(10) do sum = sum + v end
check("wrap generator", sum, 55)

-- errors inside a coroutine
local bad = coroutine.create(function() error("boom") end)
local okb, errb = coroutine.resume(bad)
check("error resume", okb, false)
check("error message", string.find(errb, "boom", 1, true) ~= nil, true)
check("errored is dead", coroutine.status(bad), "dead")
local wrapped = coroutine.wrap(function() error({code = 7}) end)
local okw, errw = pcall(wrapped)
check("wrap propagates error objects", type(errw) == "table" and errw.code, 7)
checkerr("wrap error message", "oops", coroutine.wrap(function() error("oops") end))
local numbered = coroutine.wrap(function() error(42, 0) end)
local okn, errn = pcall(function() numbered() end)
check("wrap places a number message", errn, "coroutines.lua:50: 42")

-- argument checks
checkerr("create needs a Lua function", "Lua function expected", coroutine.create, print)
checkerr("resume needs a coroutine", "coroutine expected", coroutine.resume, 1)
checkerr("yield outside coroutine", "yield", coroutine.yield, 1)

-- a yield cannot cross a native call such as pcall
local crossed = coroutine.wrap(function()
  local ok, msg = pcall(coroutine.yield, 1)
  return msg
end)
check("yield across pcall", crossed(), "attempt to yield across metamethod/C-call boundary")

-- producer and consumer
local function producer()
  return coroutine.create(function()
    for _, w in ipairs({"a", "b", "c"}) do coroutine.yield(w) end
  end)
end
local got = {}
local prod = producer()
while true do
  local _, w = coroutine.resume(prod)
  if not w then break end
  table.insert(got, w)
end
check("producer", table.concat(got, ","), "a,b,c")

-- nested coroutines
local outer = coroutine.wrap(function()
  local inner = coroutine.wrap(function() coroutine.yield(1); coroutine.yield(2) end)
  coroutine.yield(inner() + inner() + 10)
end)
check("nested", outer(), 13)

done("coroutines")
