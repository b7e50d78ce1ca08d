#pragma once
// A script global as the script's own tostring shows it ("<error>" when
// tostring fails), for tests that check what a script left behind.

#include <string>

struct lua_State;

std::string ScriptGlobal(lua_State* L, const std::string& name);
