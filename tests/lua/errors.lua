dofile("check.lua")

-- error positions by level
local function lvl1() error("msg") end
local function lvl2() error("msg", 2) end
local function lvl0() error("msg", 0) end
local _, e1 = pcall(lvl1)
check("level 1 position", e1, "errors.lua:4: msg")
local _, e2 = pcall(function()
  lvl2()  -- line 10
end)
check("level 2 position", e2, "errors.lua:10: msg")
local _, e0 = pcall(lvl0)
check("level 0 bare", e0, "msg")

-- non-string error values pass unchanged
local _, et = pcall(error, {k = 1})
check("table error", et.k, 1)
local _, en = pcall(error)
check("nil error", en, nil)
local _, ew = pcall(function() error(L"wide message") end)
check("wide error keeps its message", ew, L"wide message")

-- pcall returns all results
local ok, a, b = pcall(function(x, y) return y, x end, 1, 2)
check("pcall results", ok and a == 2 and b == 1, true)
checkerr("pcall needs a value", "value expected", pcall)

-- xpcall calls the handler with the message
local okx, hx = xpcall(function() error("inner", 0) end, function(m) return "handled " .. m end)
check("xpcall status", okx, false)
check("xpcall handler", hx, "handled inner")
local oky, ry = xpcall(function() return "fine" end, print)
check("xpcall success", oky and ry, "fine")

-- assert
check("assert passes value", assert(5, "unused"), 5)
checkerr("assert default message", "assertion failed!", assert, false)
checkerr("assert message", "custom", assert, nil, "custom")

-- runtime error texts
checkerr("index nil", "attempt to index", function() local t; return t.x end)
checkerr("call nil", "attempt to call", function() local f; f() end)
checkerr("arith", "attempt to perform arithmetic", function() return {} + 1 end)
checkerr("concat", "attempt to concatenate", function() return "a" .. {} end)
checkerr("for limit", "`for' limit must be a number", function() for i = 1, "x" do end end)
checkerr("argument error", "bad argument #1 to `rep' (string expected, got nil)", function() string.rep(nil) end)
checkerr("method self error", "calling `rep' on bad self", function() local s = {rep = string.rep}; s:rep(2) end)
checkerr("stack overflow", "stack overflow", function() local function f() return 1 + f() end return f() end)

-- loadstring reports syntax errors as values
local f, msg = loadstring("x = = 1", "chunk")
check("syntax error result", f, nil)
check("syntax error text", string.find(msg, '[string "chunk"]:1:', 1, true) ~= nil, true)

done("errors")
