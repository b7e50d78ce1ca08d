dofile("check.lua")

local function results(...)
  local out = {}
  for i = 1, arg.n do out[i] = tostring(arg[i]) end
  return table.concat(out, ",")
end
local function u(...) return results(string.unpack(unpack(arg))) end

-- packed bytes
local packs = {
  {">H", bytes(string.pack(">H", 258)), "1 2"},
  {"<H", bytes(string.pack("<H", 258)), "2 1"},
  {"=H", bytes(string.pack("=H", 258)), "2 1"},
  {"i2 repeats", string.len(string.pack("i2", 1, 2)), 8},
  {"I of -1", bytes(string.pack("I", -1)), "255 255 255 255"},
  {"i of -1", bytes(string.pack("i", -1)), "255 255 255 255"},
  {"b c", bytes(string.pack("bc", 300, -1)), "44 255"},
  {"h", bytes(string.pack(">h", -2)), "255 254"},
  {"l L", string.len(string.pack("lL", 1, 2)), 8},
  {"f", bytes(string.pack("f", 1)), "0 0 128 63"},
  {"d >", bytes(string.pack(">d", 1)), "63 240 0 0 0 0 0 0"},
  {"n", string.len(string.pack("n", 1)), 8},
  {"B", bytes(string.pack("BB", true, false)), "1 0"},
  {"A", string.pack("A", "abc"), "abc"},
  {"z", bytes(string.pack("z", "ab")), "97 98 0"},
  {"p", bytes(string.pack("p", "ab")), "2 97 98"},
  {"P >", bytes(string.pack(">P", "ab")), "0 2 97 98"},
  {"a", bytes(string.pack("a", "ab")), "2 0 0 0 97 98"},
  {"wz", bytes(string.pack("wz", L"abc")), "97 0 98 0 99 0 0 0"},
  {"wz >", bytes(string.pack(">wz", L"abc")), "0 97 0 98 0 99 0 0"},
  {"wp counts units", bytes(string.pack("wp", L"\x263a")), "1 58 38"},
  {"wA of a number", bytes(string.pack("wA", 5)), "53 0"},
  {"separators", bytes(string.pack("b, b b", 1, 2, 3)), "1 2 3"},
  {"padding", string.pack("@8:32 A @", "abc"), "abc     "},
  {"padding zero fill", bytes(string.pack("@4 b @", 1)), "1 0 0 0"},
  {"padding kept whole", string.pack("@8:32 A @", "0123456789"), "0123456789"},
  {"two fields", string.pack("@3:46 A @@4:45 A @", "a", "b"), "a..b---"},
  {"w alone at the end", string.pack("bw", 1), "\1"},
}
for _, c in ipairs(packs) do check("pack " .. c[1], c[2], c[3]) end

-- unpacking
local data = string.pack("<ihBzPa", -5, -2, true, "zed", "pp", "aaa")
check("unpack all", u(data, "<ihBzPa"), string.len(data) + 1 .. ",-5,-2,true,zed,pp,aaa")
check("unpack I", u(string.pack("i", -1), "I"), "5,4294967295")
check("unpack stops on short data", u(string.pack("i", 7), "ii"), "5,7")
check("unpack init", u("abcdef", "A3", 2), "5,bcd")
check("unpack A count is a length", u("abcdef", "A2A2"), "5,ab,cd")
check("unpack repeat", u("\1\2\3", "b3"), "4,1,2,3")
check("unpack big-endian", u("\1\2", ">H"), "3,258")
check("unpack c signed", u("\255", "c"), "2,-1")
check("unpack f", u(string.pack("f", 0.5), "f"), "5,0.5")
check("unpack z without terminator stops", u("abc", "z"), "1")
check("unpack prefix longer than data stops", u("\9ab", "p"), "1")
check("unpack init past the end", u("ab", "b", 3), "3")
check("unpack init far past the end", u("abc", "b", 10), "10")
-- one value per item however many there are: the stack grows for them
local function countvalues(...) return arg.n .. "," .. arg[1] .. "," .. arg[arg.n] end
check("unpack 5000 values", countvalues(string.unpack(string.rep("\1", 5000), "b5000")), "5001,5001,1")
local wide = string.pack(">wa", L"hi\x263a")
local _, w = string.unpack(wide, ">wa")
check("wide round trip", w, L"hi\x263a")
local _, wz = string.unpack(string.pack("wz", L"xy"), "wz")
check("wide z round trip", wz, L"xy")

-- round trips per code
local values = {b = 200, c = -100, h = -30000, H = 60000, i = -2000000000, l = 123,
                I = 4000000000, L = 7, f = 0.25, d = 1 / 3, n = -1e300}
local roundtrip = true
for code, v in pairs(values) do
  for _, order in ipairs({"<", ">"}) do
    local _, back = string.unpack(string.pack(order .. code, v), order .. code)
    if back ~= v then roundtrip = false; print("round trip failed", order .. code, v, back) end
  end
end
check("number round trips", roundtrip, true)

-- errors
checkerr("B needs a boolean", "expected a boolean", string.pack, "B", 1)
checkerr("bad code", "bad argument #1 to `pack' (bad code `x')", function() string.pack("x", 1) end)
checkerr("bad code in unpack names argument 1", "bad argument #1 to `unpack' (bad code `@')",
         function() string.unpack("abcd", "@4") end)
checkerr("number expected", "number expected, got string", string.pack, "i", "x")
checkerr("p prefix too short", "string too long for its length prefix", string.pack, "p",
         string.rep("x", 300))
checkerr("wP prefix too short", "string too long for its length prefix", string.pack, "wP",
         towstring(string.rep("x", 70000)))
check("p at the limit", string.len(string.pack("p", string.rep("x", 255))), 256)
checkerr("init 0", "bad argument #3 to `unpack' (initial position out of range)",
         function() string.unpack("abc", "b", 0) end)
checkerr("count overflow", "count too large", string.unpack, "abc", "b99999999999")

done("pack")
