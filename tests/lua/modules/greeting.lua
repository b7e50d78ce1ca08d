-- A module for the require checks of baselib.lua.
loads = (loads or 0) + 1
return {name = _REQUIREDNAME, hello = function(who) return "hello " .. who end}
