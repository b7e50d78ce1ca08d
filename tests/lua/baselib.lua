dofile("check.lua")

-- tonumber
local numbers = {
  {"decimal", tonumber("  12.5  "), 12.5},
  {"exponent", tonumber("1e3"), 1000},
  {"no hex in decimal", tonumber("0x10"), nil},
  {"no inf", tonumber("inf"), nil},
  {"garbage", tonumber("12a"), nil},
  {"table", tonumber({}), nil},
  {"base 16", tonumber("ff", 16), 255},
  {"base 16 trailing blank", tonumber("ff ", 16), 255},
  {"base 16 prefix", tonumber("0x1f", 16), 31},
  {"base 16 bad digit", tonumber("fg", 16), nil},
  {"base 2", tonumber("1010", 2), 10},
  {"base 36", tonumber("zz", 36), 1295},
  {"base 8 nothing", tonumber("", 8), nil},
  {"saturates at 32 bits", tonumber("123456789012", 16), 4294967295},
  {"minus one", tonumber("-1", 16), 4294967295},
  {"number in base", tonumber(17, 16), 23},
  {"long wide", tonumber(towstring(string.rep("1", 100)), 2), nil},
}
for _, c in ipairs(numbers) do check(c[1], c[2], c[3]) end
checkerr("base out of range", "base out of range", tonumber, "1", 1)
checkerr("base 37", "base out of range", tonumber, "1", 37)
checkerr("string before base", "bad argument #1 to `tonumber' (string expected, got table)",
         function() tonumber({}, 99) end)

-- tostring and type
check("tostring number", tostring(1e15), "1e+15")
check("tostring integer", tostring(3), "3")
-- whole numbers take a shortcut around the float formatter up to 1e14
for _, case in ipairs({{-7, "-7"}, {0 * -1, "-0"}, {99999999999999, "99999999999999"},
                       {-99999999999999, "-99999999999999"}, {1e14, "1e+14"}, {2.5, "2.5"},
                       {123456789012345, "1.2345678901234e+14"}}) do
  check("tostring " .. case[2], tostring(case[1]), case[2])
end
check("tostring boolean", tostring(false), "false")
check("tostring function", string.find(tostring(print), "^function: %x+$") ~= nil, true)
check("tostring table", string.find(tostring({}), "^table: %x+$") ~= nil, true)
check("same address in towstring", tostring(towstring(print)), tostring(print))
check("type", type(nil) .. type(1) .. type(print), "nilnumberfunction")
checkerr("type needs a value", "bad argument #1 to `type' (value expected)", type)

-- raw access and iteration
local t = setmetatable({}, {__index = function() return "meta" end})
check("rawget skips __index", rawget(t, "x"), nil)
rawset(t, "x", 1)
check("rawset", t.x, 1)
check("rawequal", rawequal(t, t) and not rawequal(t, {}), true)
local seen = 0
for k, v in pairs({a = 1, b = 2, 3}) do seen = seen + v end
check("pairs", seen, 6)
local list = ""
for i, v in ipairs({"x", "y", nil, "z"}) do list = list .. i .. v end
check("ipairs stops at nil", list, "1x2y")
check("next empty", next({}), nil)
check("unpack", table.getn({unpack({1, 2, 3})}), 3)
check("_VERSION", _VERSION, "Lua 5.0.2")
check("_G", _G._G, _G)

-- environments
local function reader() return value end
local env = {value = "from env"}
setfenv(reader, env)
check("setfenv", reader(), "from env")
check("getfenv", getfenv(reader), env)
check("getfenv 0", getfenv(0), _G)
check("getfenv of C function", getfenv(print), _G)
checkerr("invalid level", "invalid level", getfenv, 50)
checkerr("negative level", "level must be non-negative", getfenv, -1)
checkerr("setfenv of C function", "cannot change environment of given function", setfenv, print, {})
local protected = {__fenv = "hidden"}
local g = function() end
setfenv(g, protected)
check("__fenv hides", getfenv(g), "hidden")
checkerr("__fenv protects", "cannot change a protected environment", setfenv, g, {})
local metaonly = setmetatable({}, {__fenv = "hidden"})
local g3 = function() end
setfenv(g3, metaonly)
check("__fenv in the metatable is not the field", getfenv(g3), metaonly)
setfenv(g3, {})

-- loading
check("loadstring", loadstring("local a, b = 2, 3; return a * b")(), 6)
local f, msg = loadfile()
check("loadfile without a name", f, nil)
check("loadfile without a name message", string.find(msg, "cannot read", 1, true) ~= nil, true)
checkerr("dofile without a name", "cannot read", dofile)
local g2, msg2 = loadfile("no/such/file.lua")
check("loadfile missing", g2, nil)
check("loadfile missing message", msg2, "cannot read no/such/file.lua: No such file or directory")
check("dofile returns", dofile("modules/silent.lua"), nil)
check("dofile ran", silent_loaded, true)

-- require: LUA_PATH, _LOADED, _REQUIREDNAME
LUA_PATH = "modules/?.lua"
local m = require("greeting")
check("require result", m.hello("you"), "hello you")
check("_REQUIREDNAME", m.name, "greeting")
check("require caches", require("greeting"), m)
check("loaded once", loads, 1)
check("_LOADED", _LOADED.greeting, m)
check("_REQUIREDNAME restored", _REQUIREDNAME, nil)
silent_loaded = nil
check("nil result recorded as true", require("silent"), true)
checkerr("missing package", "could not load package `nothing' from path `modules/?.lua'", require, "nothing")
checkerr("broken package", "error loading package `broken'", require, "broken")
LUA_PATH = nil
check("default path finds name.lua", pcall(require, "modules/greeting"), true)
check("default path tries name before name.lua", require("modules/order"), "without extension")

-- print: tabs between values, a newline at the end
print(1, "a", nil, true, 2.5)
local saved = tostring
tostring = function(v) return 7 end
print("numbers from tostring are text")
tostring = function(v) return {} end
checkerr("tostring must return a string", "`tostring' must return a string to `print'", print, 1)
tostring = saved

-- garbage collector control
collectgarbage()
local used = gcinfo()
check("gcinfo count", used > 0, true)

done("baselib")
