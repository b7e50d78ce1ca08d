-- Method calls through metatables.
local Point = {}
Point.__index = Point
function Point.new(x, y) return setmetatable({x = x, y = y}, Point) end
function Point:add(o) return Point.new(self.x + o.x, self.y + o.y) end
function Point:len2() return self.x * self.x + self.y * self.y end
function Point:move(dx) self.x = self.x + dx end

local Point3 = setmetatable({}, {__index = Point})
Point3.__index = Point3
function Point3.new(x, y, z)
  local p = setmetatable({x = x, y = y, z = z}, Point3)
  return p
end
function Point3:len2() return Point.len2(self) + self.z * self.z end

local acc = 0
local p = Point.new(1, 2)
local q = Point3.new(1, 1, 1)
for i = 1, 1000000 do
  p:move(1)
  q:move(-1)
  acc = acc + p:len2() / 1e9 + q:len2() / 1e9
  if i - math.floor(i / 1000) * 1000 == 0 then p = p:add(Point.new(-1000, 0)); q.x = 1 end
end
print("checksum", math.floor(acc))
