#pragma once

#include <memory>

class TLuaObjectWrapper;
struct lua_State;

// A coroutine made on a script state, kept from the collector for as long as
// this object lives.
class TLuaThread {
public:
    explicit TLuaThread(lua_State* L);
    virtual ~TLuaThread();
    TLuaThread(const TLuaThread&) = delete;
    TLuaThread& operator=(const TLuaThread&) = delete;

    lua_State* GetThread() const { return mThread; }

private:
    std::unique_ptr<TLuaObjectWrapper> mAnchor;
    lua_State* mThread;
};
