dofile("check.lua")

-- simple functions
local simple = {
  {"len", string.len("abc\0d"), 5},
  {"sub", string.sub("hello", 2, 4), "ell"},
  {"sub negative", string.sub("hello", -3), "llo"},
  {"sub clamps", string.sub("hello", -100, 100), "hello"},
  {"sub empty", string.sub("hello", 4, 2), ""},
  {"upper", string.upper("abc\233"), "ABC\233"},
  {"lower", string.lower("ABC"), "abc"},
  {"rep", string.rep("ab", 3), "ababab"},
  {"rep zero", string.rep("ab", 0), ""},
  {"byte", string.byte("A"), 65},
  {"byte negative", string.byte("AB", -1), 66},
  {"byte outside", string.byte("A", 5), nil},
  {"char", string.char(72, 105), "Hi"},
  {"method", ("x"):rep(3), "xxx"},
  {"number as string", string.len(123), 3},
}
for _, c in ipairs(simple) do check(c[1], c[2], c[3]) end
checkerr("char range", "invalid value", string.char, 256)

-- find
local function f(...) return table.concat({string.find(unpack(arg))}, ",") end
local finds = {
  {"plain", f("hello world", "o w"), "5,7"},
  {"plain flag", f("a.b", ".", 1, true), "2,2"},
  {"pattern", f("hello", "l+"), "3,4"},
  {"anchor", f("hello", "^h"), "1,1"},
  {"anchor fails", f("hello", "^e"), ""},
  {"end anchor", f("hello", "o$"), "5,5"},
  {"init", f("hello", "l", 4), "4,4"},
  {"negative init", f("hello", "l", -2), "4,4"},
  {"captures", f("key = value", "(%w+)%s*=%s*(%w+)"), "1,11,key,value"},
  {"position capture", f("abc", "()b()"), "2,2,2,3"},
  {"lazy", f("<a><b>", "<(.-)>"), "1,3,a"},
  {"optional", f("color colour", "colou?r", 2), "7,12"},
  {"balanced", f("x(a(b)c)y", "%b()"), "2,8"},
  {"frontier", f("THE (quick) fox", "%f[%a]%a+", 5), "6,10"},
  {"back reference", f('say "hi" now', '(["\'])(.-)%1'), '5,8,",hi'},
  {"set", f("abc123", "[%d]+"), "4,6"},
  {"negated set", f("abc123", "[^a-c]"), "4,4"},
  {"set with bracket", f("a]b", "[]]"), "2,2"},
  {"classes", f(" \t\n", "%s+"), "1,3"},
  {"complement class", f("abc1", "%D+"), "1,3"},
  {"punctuation", f("ab,cd", "%p"), "3,3"},
  {"zero byte", f("a\0b", "%z"), "2,2"},
  {"empty pattern", f("abc", ""), "1,0"},
  {"init past end", f("abc", "", 10), "4,3"},
}
for _, c in ipairs(finds) do check("find " .. c[1], c[2], c[3]) end

-- gfind and gsub
local words = {}
for w in string.gfind("one two  three", "%a+") do table.insert(words, w) end
check("gfind", table.concat(words, "|"), "one|two|three")
local pairs_ = {}
for k, v in string.gfind("a=1, b=2", "(%w+)=(%w+)") do table.insert(pairs_, k .. v) end
check("gfind captures", table.concat(pairs_), "a1b2")
local function g(...) local s, n = string.gsub(unpack(arg)); return s .. "/" .. n end
local subs = {
  {"string", g("hello world", "o", "0"), "hell0 w0rld/2"},
  {"max", g("aaa", "a", "b", 2), "bba/2"},
  {"captures", g("hello world", "(%w+) (%w+)", "%2 %1"), "world hello/1"},
  {"position capture", g("abc", "()b", "%1"), "a2c/1"},
  {"final percent", g("ab", "b", "%"), "a\0/1"},
  {"percent", g("50", "%d+", "%%"), "%/1"},
  {"function", g("1 2 3", "%d", function(d) return d * 2 end), "2 4 6/3"},
  {"function nil keeps nothing", g("abc", "b", function() end), "ac/1"},
  {"anchored", g("aaa", "^a", "b"), "baa/1"},
  {"empty matches", g("abc", "x*", "-"), "-a-b-c-/4"},
}
for _, c in ipairs(subs) do check("gsub " .. c[1], c[2], c[3]) end

-- pattern errors
local perrors = {
  {"%", "malformed pattern (ends with `%')"},
  {"[a", "malformed pattern (missing `]')"},
  {"%b", "unbalanced pattern"},
  {"(a", "unfinished capture"},
  {"%a)", "invalid pattern capture"},
  {"%1", "invalid capture index"},
  {"%fa", "missing `[' after `%f' in pattern"},
  {string.rep("(", 33) .. string.rep(")", 33), "too many captures"},
}
for _, c in ipairs(perrors) do checkerr("pattern " .. c[1], c[2], string.find, "abc", c[1]) end
-- each optional item that matches nests the matcher once more: the nesting
-- is bounded with an error rather than left to exhaust the native stack
check("100 nested items", string.find(string.rep("a", 100), string.rep("a?", 100) .. "$"), 1)
checkerr("nesting bounded", "pattern too complex", string.find, string.rep("a", 200000),
         string.rep("a?", 200000))
checkerr("gsub replacement", "string or function expected", string.gsub, "a", "a", {})
checkerr("gsub bad capture", "invalid capture index", string.gsub, "a", "(a)", "%2")
checkerr("gsub %1 without captures", "invalid capture index", string.gsub, "a", "a", "%1")
check("back reference to a position never matches", string.find("aa", "()a%1"), nil)

-- format
local formats = {
  {"%d", string.format("%d|%5d|%-3d|", 42, -7, 1), "42|   -7|1  |"},
  {"%d truncates", string.format("%d %d", 3.9, -3.9), "3 -3"},
  {"%x of -1", string.format("%x %X", -1, 255), "ffffffff FF"},
  {"%u of 2^32", string.format("%u", 4294967296), "0"},
  {"%o", string.format("%o", 8), "10"},
  {"%c", string.format("%c%c", 72, 105), "Hi"},
  {"%c of 0 ends the text", string.format("[%c][%3c]", 0, 0), "[][  ]"},
  {"%f %e %g", string.format("%.2f %.1e %g", 3.14159, 12345, 0.5), "3.14 1.2e+04 0.5"},
  {"%s", string.format("[%5s][%-5s][%.2s]", "ab", "ab", "abc"), "[   ab][ab   ][ab]"},
  {"%s long", string.len(string.format("%s", string.rep("x", 200))), 200},
  {"%%", string.format("100%%"), "100%"},
  {"%q", string.format("%q", 'a"b\\c\nd\0e'), '"a\\"b\\\\c\\\nd\\000e"'},
  {"%B", string.format("%B %B %B", true, false, nil), "true false false"},
  {"%bw", bytes(string.format("%bw", 258)), "2 1"},
  {"%bb", bytes(string.format("%bb", 300)), "44"},
  {"%bd", bytes(string.format("%bd", -2)), "254 255 255 255"},
  {"%bF", string.len(string.format("%bF", 1.5)), 8},
  {"%bF bytes", bytes(string.format("%bF", 1)), "0 0 0 0 0 0 240 63"},
  {"%bf", bytes(string.format("%bf", 1)), "0 0 128 63"},
  {"%bq consumes", string.format("%bq|%d", 99, 5), "|5"},
  {"%Q narrow", string.format("%Q", 'tab\t"q"\200'), '"tab\\t\\"q\\"\\xc8"'},
  {"%Q wide", string.format("%Q", L"\x263a!"), 'L"\\x263a!"'},
  {"%Q number", string.format("%Q", 12), '"12"'},
}
for _, c in ipairs(formats) do check("format " .. c[1], c[2], c[3]) end
local ferrors = {
  {"%123d", "invalid format (width or precision too long)"},
  {"%1.123f", "invalid format (width or precision too long)"},
  {"%-------------------------d", "invalid format (too long)"},
  {"%1$d", "obsolete option (d$) to `format'"},
  {"%y", "invalid option to `format'"},
  {"%", "invalid option to `format'"},
}
for _, c in ipairs(ferrors) do checkerr("format " .. c[1], c[2], string.format, c[1], 1) end
checkerr("format %B of a number", "bad argument #2 to `format' (boolean expected, got number)",
         function() string.format("%B", 1) end)
checkerr("format missing argument", "bad argument #2 to `format' (number expected, got no value)",
         function() string.format("%d") end)
checkerr("format missing argument after a long text",
         "bad argument #2 to `format' (string expected, got no value)",
         function() string.format(string.rep("x", 600) .. "%Q") end)

-- %Q reads back through the lexer to the same value
local samples = {"", "plain", "\0\1\2\127\128\255", 'quote " back \\ nl \n cr \r', "\7\8\9\10\11\12\13x"}
math.randomseed(7)
for n = 1, 20 do
  local b = {}
  for i = 1, 20 do b[i] = string.char(math.random(0, 255)) end
  table.insert(samples, table.concat(b))
end
local roundtrip = true
for _, s in ipairs(samples) do
  if loadstring("return " .. string.format("%Q", s))() ~= s then roundtrip = false end
  local w = towstring(s) .. L"\x263a\xffff\x0001"
  if loadstring("return " .. string.format("%Q", w))() ~= w then roundtrip = false end
end
check("%Q round trip", roundtrip, true)

-- lualex resolves escapes of literal text
local lex = {
  {"hex", string.lualex("\\x41", 0), "A"},
  {"decimal then text", string.lualex("\\65B", 0), "AB"},
  {"decimal low bits", bytes(string.lualex("\\300", 0)), "44"},
  {"letters", bytes(string.lualex("\\a\\b\\f\\n\\r\\t\\v", 0)), "7 8 12 10 13 9 11"},
  {"x without digits", string.lualex("\\xg", 0), "xg"},
  {"quote and backslash", string.lualex('\\"\\\\', 0), '"\\'},
  {"final backslash", bytes(string.lualex("a\\", 0)), "97 0"},
  {"wide hex", bytes(string.lualex("\\x263a", 1)), "58 38"},
  {"wide text", bytes(string.lualex("A", 1)), "65 0"},
}
for _, c in ipairs(lex) do check("lualex " .. c[1], c[2], c[3]) end
checkerr("lualex needs a mode", "number expected", string.lualex, "x")

-- dump and reload
local function adder(a, b) return a + b, L"w" end
local dumped = string.dump(adder)
local reloaded = loadstring(dumped)
local sum, w = reloaded(2, 3)
check("dump round trip", sum, 5)
check("dump keeps wide constants", w, L"w")
local bigsrc = {"return function() local t = {"}
for i = 1, 300 do table.insert(bigsrc, "'const" .. i .. "',") end
table.insert(bigsrc, "} return table.getn(t), t[300] end")
local bigdump = string.dump(loadstring(table.concat(bigsrc))())
local count, last = loadstring(bigdump)()
check("dump spanning buffer pieces", string.len(bigdump) > 2000 and count == 300 and last, "const300")
checkerr("dump a C function", "unable to dump given function", string.dump, print)

done("strlib")
