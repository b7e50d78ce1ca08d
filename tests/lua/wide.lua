dofile("check.lua")

-- identity, equality and types
check("type", type(L"abc"), "wstring")
check("interned equality", L"abc" == L"ab" .. L"c", true)
check("never equals a string", L"abc" == "abc", false)
local t = {}
t[L"k"] = 1
t["k"] = 2
check("distinct keys", t[L"k"] + t.k, 3)

-- concatenation: numbers widen, strings never do
check("wide .. number", L"x" .. 1.5, L"x1.5")
check("number .. wide", 1 .. L"x", L"1x")
checkerr("string .. wide", "attempt to concatenate", function() return "a" .. L"b" end)
checkerr("wide .. string", "attempt to concatenate", function() return L"a" .. "b" end)

-- conversions
check("towstring number", towstring(12), L"12")
check("towstring string", towstring("A"), L"A")
check("towstring high bytes", towstring("\233"), L"\xe9")
check("towstring wide", towstring(L"w"), L"w")
check("towstring nil", towstring(nil), L"nil")
check("towstring table", string.find(tostring(towstring({})), "^table: ") ~= nil, true)
checkerr("towstring boolean", "bad argument #1 to `towstring' (value expected)", towstring, true)
check("tostring narrows", tostring(L"\x263a"), ":")
check("tostring round trip", tostring(towstring("caf\233")), "caf\233")
check("tonumber wide", tonumber(L"0x1A"), 26)
check("tonumber wide fraction", tonumber(L"0x1.8p1"), 3)
check("tonumber wide trailing blank", tonumber(L"12 "), 12)
check("tonumber wide base", tonumber(L"ff", 16), 255)
check("wide arithmetic", L"10" + 1, 11)
check("wide literal escapes", L"\x263a\65", towstring("") .. L"\x263a" .. L"A")

-- string functions take narrow strings only
checkerr("len of wide", "string expected, got wstring", string.len, L"abc")
checkerr("upper of wide", "string expected, got wstring", string.upper, L"abc")
checkerr("gsub wide replacement", "string or function expected", string.gsub, "abc", "b", L"x")
checkerr("gsub wide from function", "string expected, got wstring", string.gsub, "abc", "b",
         function() return L"x" end)
checkerr("format %s of wide", "string expected, got wstring", string.format, "%s", L"x")

-- table.concat joins wide lists in wide form
check("concat wide", table.concat({L"a", L"b", 3}, L"-"), L"a-b-3")
check("concat wide without separator", table.concat({L"a", L"b"}), L"ab")
checkerr("concat wide with a narrow separator", "bad argument #2 to `concat' (wstring expected, got string)",
         function() table.concat({L"a", L"b"}, ",") end)
checkerr("concat mixed", "table contains non-strings", table.concat, {"a", L"b"})
checkerr("concat mixed wide first", "table contains non-strings", table.concat, {L"a", "b"})

-- wide strings index their type table, so methods can be added for them
local wmeta = getmetatable(L"")
wmeta.twice = function(w) return w .. w end
check("wide method", (L"ab"):twice(), L"abab")
check("wide type table is shared", getmetatable(L"x"), wmeta)
wmeta.twice = nil

-- print writes wide strings as UTF-8, even with tostring replaced
print(L"caf\xe9 \x263a", "narrow", 3)
local saved = tostring
tostring = function() return "replaced" end
print(L"wide", 1)
tostring = saved

done("wide")
