local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
local o = {v = 1}
function o:get(...) return self.v, arg.n, 0x1F << 2 >> 1 | 3 ^ 5 end
local a, b, c = o:get(1, 2), fib(10)
a, b = b, a
local s = "esc\x41\65\n" .. [[long
string]] .. a .. -b
local f = function() return a and b or not c end
return f(), s, {f()}, -2.5e3, 0xffffffff
