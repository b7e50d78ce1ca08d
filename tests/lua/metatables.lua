dofile("check.lua")

-- arithmetic, concatenation and comparison metamethods between tables
local V = {}
V.__index = V
local function vec(x) return setmetatable({x = x}, V) end
V.__add = function(a, b) return vec(a.x + b.x) end
V.__sub = function(a, b) return vec(a.x - b.x) end
V.__mul = function(a, b) return vec(a.x * b.x) end
V.__div = function(a, b) return vec(a.x / b.x) end
V.__pow = function(a, b) return vec(a.x * 1000 + b.x) end
V.__unm = function(a) return vec(-a.x) end
V.__concat = function(a, b) return "v" .. a.x .. "v" .. b.x end
V.__eq = function(a, b) return a.x == b.x end
V.__lt = function(a, b) return a.x < b.x end
V.__le = function(a, b) return a.x <= b.x end
V.__call = function(self, d) return self.x + d end
V.__tostring = function(self) return "vec(" .. self.x .. ")" end
local a, b = vec(6), vec(3)
check("__add", (a + b).x, 9)
check("__sub", (a - b).x, 3)
check("__mul", (a * b).x, 18)
check("__div", (a / b).x, 2)
check("__pow", (a ^ b).x, 6003)
check("__unm", (-a).x, -6)
check("__concat", a .. b, "v6v3")
local Types = {__concat = function(x, y) return type(x) .. "," .. type(y) end}
check("__concat operands as they are", setmetatable({}, Types) .. 7, "table,number")
check("__eq", vec(1) == vec(1), true)
check("__eq different", vec(1) == vec(2), false)
check("__lt", b < a, true)
check("__le", a <= a, true)
check("__gt through __lt", a > b, true)
check("__call", a(4), 10)
check("__tostring", tostring(a), "vec(6)")
-- a number first operand never reaches the table's metamethod
checkerr("number + table", "perform arithmetic", function() return 1 + a end)

-- __index and __newindex as tables and functions
local log = {}
local proxy = setmetatable({}, {
  __index = function(t, k) return k .. "!" end,
  __newindex = function(t, k, v) rawset(t, k, v * 2); table.insert(log, k) end,
})
check("__index function", proxy.hello, "hello!")
proxy.n = 21
check("__newindex function", rawget(proxy, "n"), 42)
check("__newindex log", log[1], "n")
proxy.n = 1
check("existing key skips __newindex", proxy.n, 1)
local base = {greet = "hi"}
local derived = setmetatable({}, {__index = base})
check("__index table", derived.greet, "hi")
local sink = {}
local redirect = setmetatable({}, {__newindex = sink})
redirect.k = 5
check("__newindex table", sink.k, 5)
check("__newindex table raw", rawget(redirect, "k"), nil)

-- protected metatables
local locked = setmetatable({}, {__metatable = "locked"})
check("__metatable hides", getmetatable(locked), "locked")
checkerr("__metatable protects", "cannot change a protected metatable", setmetatable, locked, {})
checkerr("setmetatable second argument", "nil or table expected", setmetatable, {}, 1)

-- every value has a type table as its metatable
check("table type table", type(getmetatable({})), "table")
check("string type table", getmetatable(""), string)
check("string methods", ("abc"):upper(), "ABC")
local s = "x"
s.sharedfield = 7
check("string field in type table", ("y").sharedfield, 7)
string.sharedfield = nil
local t = setmetatable({}, nil)
check("nil metatable gives the default", type(getmetatable(t)), "table")
checkerr("boolean order", "attempt to call a table value", function() return true < false end)
checkerr("wide order", "attempt to call a table value", function() return L"a" < L"b" end)
checkerr("mixed order", "attempt to compare number with string", function() return 1 < "2" end)

-- __gc runs for a collected userdata
local collected = false
do
  local u = newproxy(true)
  getmetatable(u).__gc = function() collected = true end
end
collectgarbage()
collectgarbage()
check("__gc", collected, true)
local p1 = newproxy(true)
local p2 = newproxy(p1)
check("newproxy shares metatable", getmetatable(p1), getmetatable(p2))
checkerr("newproxy argument", "boolean or proxy expected", newproxy, {})

done("metatables")
