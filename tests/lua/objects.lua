-- A small object system: classes with inheritance, super calls and
-- properties through __index and __newindex.
local function class(parent)
  local c = {}
  c.__index = c
  if parent then setmetatable(c, {__index = parent}) end
  c.new = function(...)
    local o = setmetatable({}, c)
    if o.init then o:init(unpack(arg)) end
    return o
  end
  c.super = parent
  return c
end

local Shape = class()
function Shape:init(name) self.name = name end
function Shape:area() return 0 end
function Shape:describe() return self.name .. " with area " .. self:area() end

local Rect = class(Shape)
function Rect:init(w, h) Shape.init(self, "rect"); self.w, self.h = w, h end
function Rect:area() return self.w * self.h end

local Square = class(Rect)
function Square:init(s) Rect.init(self, s, s); self.name = "square" end

local Circle = class(Shape)
function Circle:init(r) self.super.init(self, "circle"); self.r = r end
function Circle:area() return 3 * self.r * self.r end

local shapes = {Rect.new(2, 3), Square.new(4), Circle.new(1), Shape.new("point")}
for _, s in ipairs(shapes) do print(s:describe()) end

-- instances count through a shared class field
local Counted = class()
Counted.count = 0
function Counted:init() Counted.count = Counted.count + 1 end
for i = 1, 5 do Counted.new() end
print("counted: " .. Counted.count)

-- read-only properties
local function readonly(t)
  return setmetatable({}, {
    __index = t,
    __newindex = function(_, k) error("attempt to set read-only field " .. k, 2) end,
  })
end
local cfg = readonly({size = 10})
print("size: " .. cfg.size)
local ok, msg = pcall(function() cfg.size = 11 end)
print(ok, msg)
