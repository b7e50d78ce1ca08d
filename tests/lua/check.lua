-- Shared by the script suite: counted checks that print only what fails.
local count, failures = 0, 0

local function show(v)
  if type(v) == "string" then return string.format("%q", v) end
  if type(v) == "wstring" then return "L" .. string.format("%q", tostring(v)) end
  return tostring(v)
end

local function fail(label, text)
  failures = failures + 1
  print("FAIL " .. label .. ": " .. text)
end

function check(label, got, want)
  count = count + 1
  if got ~= want then fail(label, "got " .. show(got) .. ", want " .. show(want)) end
end

-- Calls f(...) and checks that it fails with a message containing want.
function checkerr(label, want, f, ...)
  count = count + 1
  local ok, msg = pcall(f, unpack(arg))
  if ok then
    fail(label, "no error")
  elseif type(msg) ~= "string" or not string.find(msg, want, 1, true) then
    fail(label, "error " .. show(msg) .. ", want " .. show(want))
  end
end

-- The bytes of s as decimal numbers separated by spaces.
function bytes(s)
  local out = {}
  for i = 1, string.len(s) do out[i] = string.byte(s, i) end
  return table.concat(out, " ")
end

function done(name)
  print(name .. ": " .. count .. " checks, " .. failures .. " failed")
end
