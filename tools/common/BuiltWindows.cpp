#include "tools/common/BuiltWindows.h"

#include <filesystem>

#include "lua/lauxlib.h"
#include "lua/lua.h"
#include "lua/lualib.h"
#include "tools/common/FileBytes.h"

namespace {

// Runs before the scripts. A global the game would give is made on first
// use as a stand-in: called with a table while the screen script runs, it
// keeps that table as a window of its own name made at ScriptLine(), and
// answers it; anything else done with it answers another stand-in, so that
// a script's sums and joins of the game's values run on. Written() answers
// the kept windows that no other window holds as three lists: token kinds,
// texts and lines.
constexpr const char* kStandIns = R"(
local windows, typeOf, lineOf, standIns = {}, {}, {}, {}
local StandIn
local meta = {}
function meta.__index() return StandIn( "" ) end
function meta.__call( standIn, first )
  if type( first ) ~= "table" then return StandIn( "" ) end
  local line = ScriptLine()
  if line > 0 and not typeOf[first] and not standIns[first] then
    typeOf[first], lineOf[first] = standIns[standIn], line
    table.insert( windows, first )
  end
  return first
end
for _, event in ipairs{ "__add", "__sub", "__mul", "__div", "__pow", "__unm", "__concat" } do
  meta[event] = function() return StandIn( "" ) end
end
function StandIn( name )
  local standIn = setmetatable( {}, meta )
  standIns[standIn] = name
  return standIn
end
setmetatable( _G, { __index = function( globals, name )
  local standIn = StandIn( name )
  rawset( globals, name, standIn )
  return standIn
end } )

function Written()
  local kinds, texts, lines = {}, {}, {}
  local function Emit( kind, text, line )
    table.insert( kinds, kind )
    table.insert( texts, text )
    table.insert( lines, line )
  end
  local held, written = {}, {}
  local function Hold( t )
    for _, v in pairs( t ) do
      if type( v ) == "table" and not held[v] and not standIns[v] then
        held[v] = true
        Hold( v )
      end
    end
  end
  for _, window in ipairs( windows ) do Hold( window ) end
  local Value
  local function Table( t, line )
    written[t] = true
    line = lineOf[t] or line
    if typeOf[t] and typeOf[t] ~= "" then Emit( "Name", typeOf[t], line ) end
    Emit( "Symbol", "{", line )
    local keys = {}
    for key in pairs( t ) do
      if type( key ) == "string" then table.insert( keys, key ) end
    end
    table.sort( keys )
    for _, key in ipairs( keys ) do
      if string.find( key, "^[%a_][%w_]*$" ) then
        Emit( "Name", key, line )
      else
        Emit( "Symbol", "[", line ); Emit( "String", key, line ); Emit( "Symbol", "]", line )
      end
      Emit( "Symbol", "=", line )
      Value( rawget( t, key ), line )
      Emit( "Symbol", ",", line )
    end
    local i = 1
    while rawget( t, i ) ~= nil do
      Value( rawget( t, i ), line )
      Emit( "Symbol", ",", line )
      i = i + 1
    end
    Emit( "Symbol", "}", line )
  end
  function Value( v, line )
    if type( v ) == "string" then
      Emit( "String", v, line )
    elseif type( v ) == "number" then
      if v < 0 then Emit( "Symbol", "-", line ) end
      Emit( "Number", tostring( math.abs( v ) ), line )
    elseif type( v ) == "boolean" then
      Emit( "Name", tostring( v ), line )
    elseif type( v ) == "table" and not standIns[v] and not written[v] then
      Table( v, line )
    else
      Emit( "Name", "nil", line )
    end
  end
  for _, window in ipairs( windows ) do
    if not held[window] then Table( window ) end
  end
  return kinds, texts, lines
end
)";

int OpenLibraries(lua_State* L)
{
    for (lua_CFunction open : {luaopen_base, luaopen_table, luaopen_string, luaopen_math}) {
        open(L);
        lua_settop(L, 0);
    }
    return 0;
}

// The line of the script file (the first upvalue, its chunk name) that is
// running now, below whichever builders it called; 0 outside it.
int ScriptLine(lua_State* L)
{
    const char* chunk = lua_tostring(L, lua_upvalueindex(1));
    lua_Debug frame;
    for (int level = 0; lua_getstack(L, level, &frame); ++level) {
        lua_getinfo(L, "Sl", &frame);
        if (frame.source && chunk && std::string(frame.source) == chunk) {
            lua_pushnumber(L, frame.currentline);
            return 1;
        }
    }
    lua_pushnumber(L, 0);
    return 1;
}

bool Run(lua_State* L, const std::string& text, const std::string& chunk, std::string& error)
{
    if (luaL_loadbuffer(L, text.data(), text.size(), chunk.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0)
        return true;
    // The error value need not be a string: a script may raise a table, and lua_tostring then
    // gives null. The fallback names the chunk without its leading '@' or '='. The text is copied
    // before the stack is cleared, since Lua owns it.
    const char* message = lua_tostring(L, -1);
    error = message ? message : chunk.substr(1) + ": does not run";
    lua_settop(L, 0);
    return false;
}

TScriptToken::Kind KindNamed(const std::string& name)
{
    if (name == "Name")
        return TScriptToken::Name;
    if (name == "String")
        return TScriptToken::String;
    return name == "Number" ? TScriptToken::Number : TScriptToken::Symbol;
}

// The three lists Written() answered, on the stack's top.
void ReadTokens(lua_State* L, std::vector<TScriptToken>& tokens)
{
    // Each push moves the lists one place down, so the same index -3 reaches kinds, then texts,
    // then lines. Afterwards the kind lies at -3, the text at -2 and the line at -1. Lua lists
    // start at 1, and the first nil kind ends the loop.
    for (int i = 1;; ++i) {
        lua_rawgeti(L, -3, i);
        lua_rawgeti(L, -3, i);
        lua_rawgeti(L, -3, i);
        if (lua_isnil(L, -3)) {
            lua_pop(L, 3);
            return;
        }
        tokens.push_back({KindNamed(lua_tostring(L, -3)), lua_tostring(L, -2), int(lua_tonumber(L, -1))});
        lua_pop(L, 3);
    }
}

bool BuildWindows(lua_State* L, const std::string& root, const std::string& file, const std::string& text,
                  std::vector<TScriptToken>& tokens, std::string& error)
{
    // The '@' marks the chunk name as a file, so Lua's messages begin with "file:line:";
    // ScriptLine gets the same string to recognise the script's frames.
    const std::string chunk = "@" + file;
    lua_pushliteral(L, "ScriptLine");
    lua_pushstring(L, chunk.c_str());
    lua_pushcclosure(L, ScriptLine, 1);
    lua_settable(L, LUA_GLOBALSINDEX);
    // Without a builder script this stays empty and runs below as an empty chunk.
    std::vector<uint8_t> builders;
    const std::string builderPath = root + "/" + kBuilderScript;
    if (std::filesystem::exists(builderPath) && !ReadFileBytes(builderPath, builders, error))
        return false;
    if (!Run(L, kStandIns, "=stand-ins", error) ||
        !Run(L, std::string(builders.begin(), builders.end()), std::string("@") + kBuilderScript, error) ||
        !Run(L, text, chunk, error))
        return false;
    lua_pushliteral(L, "Written");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_pcall(L, 0, 3, 0) != 0) {
        error = file + ": its windows cannot be written out";
        return false;
    }
    ReadTokens(L, tokens);
    return true;
}

}  // namespace

bool BuiltWindowTokens(const std::string& root, const std::string& file, const std::string& text,
                       std::vector<TScriptToken>& tokens, std::string& error)
{
    tokens.clear();
    lua_State* L = lua_open();
    if (!L) {
        error = file + ": no script state";
        return false;
    }
    // ReadTokens is the last step, so tokens stays empty on failure. lua_cpcall puts no text in
    // error, which is why an empty one is filled below.
    const bool built = lua_cpcall(L, OpenLibraries, nullptr) == 0 && BuildWindows(L, root, file, text, tokens, error);
    if (!built && error.empty())
        error = file + ": the script libraries do not open";
    lua_close(L);
    return built;
}
