// Tables: an array part and a hash part of chained nodes.
#pragma once

#include "lua/lobject.h"

#define gnode(t, i) (&(t)->node[i])
#define gkey(n) (&(n)->i_key)
#define gval(n) (&(n)->i_val)

// Largest log2 of a node count ("table overflow" beyond).
#define MAXBITS 24

const TObject* luaH_getnum(Table* t, int key);
TObject* luaH_setnum(lua_State* L, Table* t, int key);
// String keys are the common case of field access: kept inline.
inline const TObject* luaH_getstr(Table* t, TString* key)
{
    Node* n = gnode(t, lmod(key->tsv.hash, sizenode(t)));
    do {
        if (ttisstring(gkey(n)) && gcvalue(gkey(n)) == reinterpret_cast<GCObject*>(key))
            return gval(n);
        n = n->next;
    } while (n);
    return &luaO_nilobject;
}
const TObject* luaH_getwstr(Table* t, TString* key);
const TObject* luaH_get(Table* t, const TObject* key);
TObject* luaH_set(lua_State* L, Table* t, const TObject* key);
// narray: array slots; lnhash: log2 of the node count (0: no hash part, only
// the shared empty node), as OP_NEWTABLE's C operand gives it.
Table* luaH_new(lua_State* L, int narray, int lnhash);
void luaH_free(lua_State* L, Table* t);
int luaH_next(lua_State* L, Table* t, StkId key);
// The largest numeric key with a non-nil value (lua_getn without a field "n").
lua_Number luaH_maxnumkey(Table* t);
