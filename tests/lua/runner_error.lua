-- twlua reports a run-time error on standard error and exits with 1.
print("before")
local t = nil
local x = t.field
