// Tables keep integer keys 1..n in an array part and everything else in a
// hash part of chained nodes (Brent's variation: a colliding key that is not
// in its main position is moved to a free node).
#include "lua/ltable.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lgc.h"
#include "lua/lmem.h"
#include "lua/lstate.h"

#define MAXASIZE (1 << MAXBITS)

#define hashpow2(t, n) (gnode(t, lmod((n), sizenode(t))))
#define hashmod(t, n) (gnode(t, ((n) % ((sizenode(t) - 1) | 1))))
#define dummynode(L) (G(L)->dummynode)

namespace {

// Number keys go through a full bit mix before the node mask. Placing integers
// by their own value (modulo any fixed size) sends every multiple of that size
// down one chain, so filling a table with such keys takes quadratic time; after
// the mix no arithmetic progression, and no pattern in either half of a double,
// shares a node more than chance would have it.
unsigned int mix32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

Node* hashint(const Table* t, int k) { return hashpow2(t, mix32(static_cast<uint32_t>(k))); }

Node* hashnum(const Table* t, lua_Number n)
{
    if (n >= INT_MIN && n <= INT_MAX) {
        const int k = static_cast<int>(n);
        if (k == n)
            return hashint(t, k);  // -0 too: the two zeros are one key
    }
    uint64_t bits;
    memcpy(&bits, &n, sizeof(bits));
    bits ^= bits >> 33;
    bits *= UINT64_C(0xFF51AFD7ED558CCD);
    bits ^= bits >> 33;
    bits *= UINT64_C(0xC4CEB9FE1A85EC53);
    bits ^= bits >> 33;
    return hashpow2(t, static_cast<unsigned int>(bits));
}

Node* hashpointer(const Table* t, const void* p)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(p);
    return hashmod(t, static_cast<unsigned int>(v ^ (v >> 32)));
}

// The array index of a key, or -1 when it is not an integer number.
int arrayindex(const TObject* key)
{
    if (ttisnumber(key)) {
        const lua_Number n = nvalue(key);
        if (n >= 1 && n <= MAXASIZE) {
            const int k = static_cast<int>(n);
            if (static_cast<lua_Number>(k) == n)
                return k;
        }
    }
    return -1;
}

Node* mainposition(const Table* t, const TObject* key)
{
    switch (ttype(key)) {
    case LUA_TNUMBER:
        return hashnum(t, nvalue(key));
    case LUA_TSTRING:
    case LUA_TWSTRING:
        return hashpow2(t, tsvalue(key)->tsv.hash);
    case LUA_TBOOLEAN:
        return hashpow2(t, static_cast<unsigned int>(bvalue(key)));
    case LUA_TLIGHTUSERDATA:
        return hashpointer(t, pvalue(key));
    default:
        return hashpointer(t, gcvalue(key));
    }
}

int indexof(lua_State* L, Table* t, StkId key)
{
    if (ttisnil(key))
        return -1;
    const int i = arrayindex(key);
    if (i > 0 && i <= t->sizearray)
        return i - 1;
    const TObject* v = luaH_get(t, key);
    if (v == &luaO_nilobject)
        luaG_runerror(L, "invalid key for `next'");
    const Node* n = reinterpret_cast<const Node*>(reinterpret_cast<const char*>(v) - offsetof(Node, i_val));
    return static_cast<int>(n - gnode(t, 0)) + t->sizearray;
}

// A nil value is all zero bytes, and so is a node with a nil key, a nil
// value and no link: new parts are cleared whole, which is far cheaper for
// large parts than storing each field.
static_assert(LUA_TNIL == 0);

void setarrayvector(lua_State* L, Table* t, int size)
{
    luaM_reallocvector(L, t->array, t->sizearray, size, TObject);
    if (size > t->sizearray)
        memset(t->array + t->sizearray, 0, (size - t->sizearray) * sizeof(TObject));
    t->sizearray = size;
}

void setnodevector(lua_State* L, Table* t, int lsize)
{
    if (lsize > MAXBITS)
        luaG_runerror(L, "table overflow");
    if (lsize == 0) {
        t->node = dummynode(L);
    } else {
        const int size = twoto(lsize);
        t->node = luaM_newvector(L, size, Node);
        memset(t->node, 0, size * sizeof(Node));
    }
    t->lsizenode = cast(lu_byte, lsize);
    t->firstfree = gnode(t, twoto(lsize) - 1);
}

// Counts the integer keys per slice (2^(i-1), 2^i] in nums; returns the total.
int numusearray(const Table* t, int* nums)
{
    int total = 0;
    int lg = 0, ttlg = 1, i = 1;
    for (; lg <= MAXBITS; lg++, ttlg *= 2) {
        int lc = 0;
        int lim = ttlg;
        if (lim > t->sizearray) {
            lim = t->sizearray;
            if (i > lim)
                break;
        }
        for (; i <= lim; i++)
            if (!ttisnil(&t->array[i - 1]))
                lc++;
        nums[lg] += lc;
        total += lc;
    }
    return total;
}

int countint(const TObject* key, int* nums)
{
    const int k = arrayindex(key);
    if (k > 0) {
        nums[luaO_log2(k - 1) + 1]++;
        return 1;
    }
    return 0;
}

// Chooses the array size: the largest n (a power of 2) with more than n/2
// integer keys in 1..n.
int computesizes(int nums[], int* narray)
{
    int a = 0, na = 0, n = 0;
    for (int i = 0, twotoi = 1; twotoi / 2 < *narray; i++, twotoi *= 2) {
        if (nums[i] > 0) {
            a += nums[i];
            if (a > twotoi / 2) {
                n = twotoi;
                na = a;
            }
        }
    }
    *narray = n;
    return na;
}

TObject* newkey(lua_State* L, Table* t, const TObject* key);

// Where a key moved by a resize goes: the array part when that now covers it,
// else a node (the key is known to be absent, so it is not looked up).
TObject* movedslot(lua_State* L, Table* t, const TObject* key)
{
    const int k = arrayindex(key);
    if (k > 0 && k <= t->sizearray)
        return &t->array[k - 1];
    return newkey(L, t, key);
}

void resize(lua_State* L, Table* t, int nasize, int nhsize)
{
    const int oldasize = t->sizearray;
    const int oldhsize = t->lsizenode;
    Node* nold = t->node;
    if (nasize > oldasize)
        setarrayvector(L, t, nasize);
    setnodevector(L, t, nhsize);
    if (nasize < oldasize) {
        t->sizearray = nasize;
        for (int i = nasize; i < oldasize; i++)
            if (!ttisnil(&t->array[i]))
                setobjt2t(luaH_setnum(L, t, i + 1), &t->array[i]);
        luaM_reallocvector(L, t->array, oldasize, nasize, TObject);
    }
    for (int i = twoto(oldhsize) - 1; i >= 0; i--) {
        Node* old = nold + i;
        if (!ttisnil(gval(old)))
            setobjt2t(movedslot(L, t, gkey(old)), gval(old));
    }
    if (nold != dummynode(L))
        luaM_freearray(L, nold, twoto(oldhsize), Node);
}

void rehash(lua_State* L, Table* t, const TObject* extrakey)
{
    int nums[MAXBITS + 2] = {0};
    int nasize = numusearray(t, nums);
    int totaluse = nasize;
    for (int i = sizenode(t) - 1; i >= 0; i--) {
        Node* n = gnode(t, i);
        if (!ttisnil(gval(n))) {
            nasize += countint(gkey(n), nums);
            totaluse++;
        }
    }
    nasize += countint(extrakey, nums);
    totaluse++;
    const int na = computesizes(nums, &nasize);
    const int nhash = totaluse - na;
    // a node part has at least 2 nodes: log2 size 0 stands for the shared empty node
    const int lsize = nhash > 2 ? luaO_log2(nhash - 1) + 1 : (nhash > 0 ? 1 : 0);
    resize(L, t, nasize, lsize);
}

Node* getfreepos(lua_State* L, Table* t)
{
    if (t->node == dummynode(L))
        return NULL;
    while (t->firstfree >= t->node) {
        Node* n = t->firstfree--;
        if (ttisnil(gkey(n)))
            return n;
    }
    return NULL;
}

// Inserts a key that is not in the table; the value slot is left nil.
TObject* newkey(lua_State* L, Table* t, const TObject* key)
{
    Node* mp = mainposition(t, key);
    if (!ttisnil(gval(mp)) || mp == dummynode(L)) {
        Node* n = getfreepos(L, t);
        if (n == NULL) {
            rehash(L, t, key);
            return luaH_set(L, t, key);
        }
        Node* othern = mainposition(t, gkey(mp));
        if (othern != mp) {
            // The colliding node is out of its main position: move it to the free one.
            while (othern->next != mp)
                othern = othern->next;
            othern->next = n;
            *n = *mp;
            mp->next = NULL;
            setnilvalue(gval(mp));
        } else {
            n->next = mp->next;
            mp->next = n;
            mp = n;
        }
    }
    setobj2t(gkey(mp), key);
    return gval(mp);
}

}  // namespace

Table* luaH_new(lua_State* L, int narray, int lnhash)
{
    Table* t = luaM_new(L, Table);
    luaC_link(L, valtogco(t), LUA_TTABLE);
    const TObject* mt = typetable(L, LUA_TTABLE);
    t->metatable = ttistable(mt) ? hvalue(mt) : NULL;
    t->flags = cast(lu_byte, ~0);
    t->array = NULL;
    t->sizearray = 0;
    t->lsizenode = 0;
    t->node = dummynode(L);
    t->firstfree = NULL;
    t->gclist = NULL;
    if (narray > MAXASIZE)
        luaG_runerror(L, "table overflow");
    setarrayvector(L, t, narray);
    setnodevector(L, t, lnhash);
    return t;
}

void luaH_free(lua_State* L, Table* t)
{
    if (t->node != dummynode(L))
        luaM_freearray(L, t->node, sizenode(t), Node);
    luaM_freearray(L, t->array, t->sizearray, TObject);
    luaM_freelem(L, t);
}

int luaH_next(lua_State* L, Table* t, StkId key)
{
    int i = indexof(L, t, key);
    for (i++; i < t->sizearray; i++) {
        if (!ttisnil(&t->array[i])) {
            setnvalue(key, cast(lua_Number, i + 1));
            setobj2s(key + 1, &t->array[i]);
            return 1;
        }
    }
    for (i -= t->sizearray; i < sizenode(t); i++) {
        if (!ttisnil(gval(gnode(t, i)))) {
            setobj2s(key, gkey(gnode(t, i)));
            setobj2s(key + 1, gval(gnode(t, i)));
            return 1;
        }
    }
    return 0;
}

const TObject* luaH_getnum(Table* t, int key)
{
    if (static_cast<unsigned int>(key) - 1u < static_cast<unsigned int>(t->sizearray))
        return &t->array[key - 1];
    const lua_Number nk = cast(lua_Number, key);
    Node* n = hashint(t, key);
    do {
        if (ttisnumber(gkey(n)) && nvalue(gkey(n)) == nk)
            return gval(n);
        n = n->next;
    } while (n);
    return &luaO_nilobject;
}

const TObject* luaH_getwstr(Table* t, TString* key)
{
    Node* n = hashpow2(t, key->tsv.hash);
    do {
        if (ttiswstring(gkey(n)) && tsvalue(gkey(n)) == key)
            return gval(n);
        n = n->next;
    } while (n);
    return &luaO_nilobject;
}

const TObject* luaH_get(Table* t, const TObject* key)
{
    switch (ttype(key)) {
    case LUA_TSTRING:
        return luaH_getstr(t, tsvalue(key));
    case LUA_TWSTRING:
        return luaH_getwstr(t, tsvalue(key));
    case LUA_TNUMBER: {
        const lua_Number n = nvalue(key);
        if (n >= INT_MIN && n <= INT_MAX) {
            const int k = static_cast<int>(n);
            if (cast(lua_Number, k) == n)
                return luaH_getnum(t, k);
        }
        break;
    }
    case LUA_TNIL:
        return &luaO_nilobject;
    default:
        break;
    }
    Node* n = mainposition(t, key);
    do {
        if (luaO_rawequalObj(gkey(n), key))
            return gval(n);
        n = n->next;
    } while (n);
    return &luaO_nilobject;
}

TObject* luaH_set(lua_State* L, Table* t, const TObject* key)
{
    const TObject* p = luaH_get(t, key);
    t->flags = 0;
    if (p != &luaO_nilobject)
        return const_cast<TObject*>(p);
    if (ttisnil(key))
        luaG_runerror(L, "table index is nil");
    else if (ttisnumber(key) && std::isnan(nvalue(key)))
        luaG_runerror(L, "table index is NaN");
    return newkey(L, t, key);
}

TObject* luaH_setnum(lua_State* L, Table* t, int key)
{
    const TObject* p = luaH_getnum(t, key);
    if (p != &luaO_nilobject)
        return const_cast<TObject*>(p);
    TObject k;
    setnvalue(&k, cast(lua_Number, key));
    return newkey(L, t, &k);
}

lua_Number luaH_maxnumkey(Table* t)
{
    lua_Number max = 0;
    for (int i = t->sizearray; i > 0; i--) {
        if (!ttisnil(&t->array[i - 1])) {
            max = i;
            break;
        }
    }
    for (int i = sizenode(t) - 1; i >= 0; i--) {
        Node* n = gnode(t, i);
        if (ttisnumber(gkey(n)) && !ttisnil(gval(n)) && nvalue(gkey(n)) > max)
            max = nvalue(gkey(n));
    }
    return max;
}
