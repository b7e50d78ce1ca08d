/*
 * Keeps one shared object per distinct string, so equal strings of one kind can be compared by
 * pointer. The two lookup functions hash the text and search its bucket; on a miss, newentry
 * allocates and links a string and doubles a crowded table. Byte and wide strings share the table
 * and are told apart by their tag. Userdata blocks are made here too, but are not shared and go on
 * their own list.
 */
#include "lua/lstring.h"

#include "lua/ldebug.h"
#include "lua/lgc.h"
#include "lua/lmem.h"
#include "lua/lstate.h"

void luaS_freeall(lua_State* L)
{
    luaM_freearray(L, G(L)->strt.hash, G(L)->strt.size, TString*);
    G(L)->strt.hash = NULL;
    G(L)->strt.size = 0;
}

// Moves entries by their stored hash without reading the text: hash 37 goes from bucket 5 of 32 to
// bucket 37 of 64. The new array is allocated first, so an allocation error leaves the old table
// intact.
void luaS_resize(lua_State* L, int newsize)
{
    GCObject** newhash = luaM_newvector(L, newsize, GCObject*);
    stringtable* tb = &G(L)->strt;
    for (int i = 0; i < newsize; i++)
        newhash[i] = NULL;
    for (int i = 0; i < tb->size; i++) {
        GCObject* p = tb->hash[i];
        while (p) {
            GCObject* next = p->gch.next;
            const int h1 = lmod(gcotots(p)->tsv.hash, newsize);
            p->gch.next = newhash[h1];
            newhash[h1] = p;
            p = next;
        }
    }
    luaM_freearray(L, tb->hash, tb->size, TString*);
    tb->size = newsize;
    tb->hash = newhash;
}

lu_hash luaS_hash(const char* str, size_t l)
{
    lu_hash h = static_cast<lu_hash>(l);
    // Texts under 32 units are hashed whole; longer ones are sampled from the end. Length 100
    // gives step 4 and 25 sampled bytes.
    const size_t step = (l >> 5) + 1;
    for (size_t l1 = l; l1 >= step; l1 -= step)
        h = h ^ ((h << 5) + (h >> 2) + static_cast<unsigned char>(str[l1 - 1]));
    return h;
}

// ASCII text hashes as it does in luaS_hash, so lookups must also compare the tag.
lu_hash luaS_hashw(const lua_WChar* str, size_t l)
{
    lu_hash h = static_cast<lu_hash>(l);
    const size_t step = (l >> 5) + 1;
    for (size_t l1 = l; l1 >= step; l1 -= step)
        h = h ^ ((h << 5) + (h >> 2) + static_cast<lu_hash>(str[l1 - 1]));
    return h;
}

namespace {
// Links a new string of either kind into its bucket and grows the table when
// it holds more entries than buckets.
TString* newentry(lua_State* L, const void* text, size_t l, lu_hash h, int tag)
{
    const size_t elemsize = tag == LUA_TSTRING ? 1 : sizeof(lua_WChar);
    const lu_mem total = tag == LUA_TSTRING ? sizestring(l) : sizewstring(l);
    if (l >= MAX_SIZET / elemsize)
        luaG_runerror(L, "memory allocation error: block too big");
    TString* ts = cast(TString*, luaM_malloc(L, total));
    ts->tsv.len = l;
    ts->tsv.hash = h;
    ts->tsv.marked = 0;
    ts->tsv.tt = static_cast<lu_byte>(tag);
    ts->tsv.reserved = 0;
    // The text follows the header directly and ends with a zero unit, while len allows zeros
    // inside it.
    char* dst = reinterpret_cast<char*>(ts + 1);
    if (l > 0)
        memcpy(dst, text, l * elemsize);
    memset(dst + l * elemsize, 0, elemsize);
    stringtable* tb = &G(L)->strt;
    const int bucket = lmod(h, tb->size);
    ts->tsv.next = tb->hash[bucket];
    tb->hash[bucket] = valtogco(ts);
    tb->nuse++;
    // The 33rd entry in 32 buckets doubles them to 64. The size limit keeps the doubling within an
    // int.
    if (tb->nuse > cast(ls_nstr, tb->size) && tb->size <= 0x3FFFFFFE)
        luaS_resize(L, tb->size * 2);
    return ts;
}
}  // namespace

TString* luaS_newlstr(lua_State* L, const char* str, size_t l)
{
    const lu_hash h = luaS_hash(str, l);
    for (GCObject* o = G(L)->strt.hash[lmod(h, G(L)->strt.size)]; o != NULL; o = o->gch.next) {
        TString* ts = gcotots(o);
        if (ts->tsv.hash == h && ts->tsv.tt == LUA_TSTRING && ts->tsv.len == l &&
            (l == 0 || memcmp(str, getstr(ts), l) == 0))
            return ts;
    }
    return newentry(L, str, l, h, LUA_TSTRING);
}

TString* luaS_newlwstr(lua_State* L, const lua_WChar* str, size_t l)
{
    const lu_hash h = luaS_hashw(str, l);
    for (GCObject* o = G(L)->strt.hash[lmod(h, G(L)->strt.size)]; o != NULL; o = o->gch.next) {
        TString* ts = gcotots(o);
        if (ts->tsv.hash == h && ts->tsv.tt == LUA_TWSTRING && ts->tsv.len == l &&
            (l == 0 || memcmp(str, getwstr(ts), l * sizeof(lua_WChar)) == 0))
            return ts;
    }
    return newentry(L, str, l, h, LUA_TWSTRING);
}

Udata* luaS_newudata(lua_State* L, size_t s)
{
    if (s >= MAX_SIZET - sizeof(Udata))
        luaG_runerror(L, "memory allocation error: block too big");
    Udata* u = cast(Udata*, luaM_malloc(L, sizeudata(s)));
    u->uv.marked = (1 << UDNOTFINALIZED);
    u->uv.tt = LUA_TUSERDATA;
    u->uv.len = s;
    const TObject* mt = typetable(L, LUA_TUSERDATA);
    // The metatable is the userdata type table current at creation, or none if that slot holds no
    // table.
    u->uv.metatable = ttistable(mt) ? hvalue(mt) : NULL;
    u->uv.next = G(L)->rootudata;
    G(L)->rootudata = valtogco(u);
    return u;
}
