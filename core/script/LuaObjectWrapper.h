#pragma once

struct lua_State;

// A native handle on one script value: the value is kept in the registry of
// its script state under the handle's own address (as a light userdata), so
// that the collector keeps it for as long as the handle lives. Deleting the
// handle clears the entry. A handle must go before its state is closed.
class TLuaObjectWrapper {
public:
    // Takes the value on top of the stack (popped).
    explicit TLuaObjectWrapper(lua_State* L);
    virtual ~TLuaObjectWrapper();
    TLuaObjectWrapper(const TLuaObjectWrapper&) = delete;
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;

    lua_State* GetState() const { return mState; }
    // Pushes the referenced value.
    void PushSelf() const;
    // Calls the referenced value when it is a function: protected, without
    // arguments, with "_ALERT" as the error handler. The stack is left as it
    // was found; other values call nothing.
    void CallFunction() const;
    // The data address of the referenced value (see lua_touserdata); null
    // when it is not a userdata.
    void* GetRegisteredUserData() const;
    bool IsTable() const;
    bool IsFunction() const;

private:
    void PushKey() const;
    // The runtime's type number of the referenced value.
    int GetType() const;

    lua_State* mState;
};
