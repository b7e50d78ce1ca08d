dofile("check.lua")

-- counters keep their own upvalue
local function counter()
  local n = 0
  return function() n = n + 1; return n end
end
local c1, c2 = counter(), counter()
c1(); c1()
check("counter c1", c1(), 3)
check("counter c2", c2(), 1)

-- two closures share one upvalue
local function pair()
  local v = 0
  return function(x) v = x end, function() return v end
end
local set, get = pair()
set(42)
check("shared upvalue", get(), 42)

-- a local declared in a loop body is fresh in each iteration
local ws = {}
local j = 0
while j < 3 do
  j = j + 1
  local k = j * 10
  ws[j] = function() return k end
end
check("while closures", ws[1]() + ws[2]() + ws[3](), 60)

-- nested upvalues through several levels
local function outer()
  local a = 1
  return function()
    local b = 2
    return function() a = a + 1; return a + b end
  end
end
local inner = outer()()
inner()
check("nested upvalues", inner(), 5)

-- varargs through `arg'
local function va(...) return arg.n, arg[1], arg[arg.n] end
local n, first, last = va("x", nil, "z")
check("arg.n", n, 3)
check("arg first", first, "x")
check("arg last", last, "z")
check("no varargs", (va()), 0)
local function passthrough(...) return unpack(arg) end
local p, q, r = passthrough(1, 2, 3)
check("unpack arg", p + q + r, 6)
-- a function that never names `arg' gets no table; its parameters are as ever
local function fixed(a, b, ...) return a, b end
local a1, b1 = fixed(1)
check("missing parameter", b1, nil)
local a2, b2 = fixed(1, 2, 3, 4)
check("extra arguments dropped", a2 + b2, 3)
local function later(...) return function() return arg.n end end
check("arg named by an inner function", later(1, 2)(), 2)
check("arg after a binary round trip", loadstring(string.dump(va))(4, 5), 2)

-- multiple results: truncated in the middle of a list, expanded at its end
local function three() return 1, 2, 3 end
local t = {three(), three()}
check("results in constructor", table.getn(t), 4)
local x, y = (three())
check("parenthesised call", y, nil)

-- recursion and deep tail calls
local function fact(k) if k <= 1 then return 1 end return k * fact(k - 1) end
check("fact", fact(10), 3628800)
local function loop(k) if k == 0 then return "bottom" end return loop(k - 1) end
check("tail calls", loop(100000), "bottom")

-- methods and self
local account = {balance = 10}
function account:deposit(v) self.balance = self.balance + v; return self end
account:deposit(5):deposit(5)
check("method chain", account.balance, 20)

-- the script's own arguments
check("arg[0]", arg[0], "closures.lua")
check("arg[1]", arg[1], "arg1")
check("arg.n script", arg.n, 2)

done("closures")
