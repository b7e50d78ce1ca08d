#pragma once

struct lua_State;

// Puts a script state's stack back to the height it had when the scope
// began, whatever was pushed or left on it meanwhile.
class TScriptStackScope {
public:
    explicit TScriptStackScope(lua_State* L);
    ~TScriptStackScope();
    TScriptStackScope(const TScriptStackScope&) = delete;
    TScriptStackScope& operator=(const TScriptStackScope&) = delete;

private:
    lua_State* mState;
    int mTop;
};
