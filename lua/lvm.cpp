/*
 * Runs compiled script functions and supplies the value operations they need: conversion,
 * indexing, comparison, concatenation and arithmetic. luaV_execute handles common cases, such as
 * two numbers or a present table field, inside its dispatch loop and leaves the rest to the
 * helpers, which try conversions and metamethods before raising an error. Metamethods run through
 * callTMres or callTM and may move the stack, so pointers into it must be kept as offsets or
 * reloaded afterwards. Calls between script functions stay inside one luaV_execute frame, linked
 * by the state flags in CallInfo.
 */
#include "lua/lvm.h"

#include <cstring>

#include "lua/ldebug.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lgc.h"
#include "lua/lopcodes.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"

// Limit for table tag-method chains (to avoid loops).
#define MAXTAGLOOP 100

// Gives a number for obj without changing obj. A number is returned as obj itself, a numeric
// string of either kind is converted into n, and anything else gives NULL. Callers must therefore
// use the returned pointer, since n is not filled when obj was already a number.
const TObject* luaV_tonumber(const TObject* obj, TObject* n)
{
    lua_Number num;
    if (ttisnumber(obj))
        return obj;
    if (ttisstring(obj) && luaO_str2d(svalue(obj), &num)) {
        setnvalue(n, num);
        return n;
    }
    if (ttiswstring(obj) && luaO_wstr2d(getwstr(wsvalue(obj)), &num)) {
        setnvalue(n, num);
        return n;
    }
    return NULL;
}

// Replaces a number by its string form in place. It returns 0 for every other type, strings
// included, so callers test for a string first.
int luaV_tostring(lua_State* L, StkId obj)
{
    if (!ttisnumber(obj))
        return 0;
    char s[LUAI_MAXNUMBER2STR];
    luaO_number2str(s, nvalue(obj));
    setsvalue2s(obj, luaS_new(L, s));
    return 1;
}

int luaV_towstring(lua_State* L, StkId obj)
{
    if (!ttisnumber(obj))
        return 0;
    char s[LUAI_MAXNUMBER2STR];
    const int n = luaO_number2str(s, nvalue(obj));
    lua_WChar w[LUAI_MAXNUMBER2STR];
    // Each character of the number's text becomes one code unit; the cast to unsigned char
    // prevents sign extension.
    for (int i = 0; i < n; i++)
        w[i] = static_cast<unsigned char>(s[i]);
    setwsvalue(obj, luaS_newlwstr(L, w, n));
    return 1;
}

namespace {

// Runs the count and line hooks due before an instruction. vmbreak calls it after it has advanced
// pc and counted hookcount down, so a count of 0 means the interval has run out.
void traceexec(lua_State* L, const Instruction* pc)
{
    const lu_byte mask = L->hookmask;
    if ((mask & LUA_MASKCOUNT) && L->hookcount == 0) {
        resethookcount(L);
        luaD_callhook(L, LUA_HOOKCOUNT, -1);
    }
    if (mask & LUA_MASKLINE) {
        const Proto* p = ci_func(L->ci)->l.p;
        const int npc = pcRel(pc, p);
        const int newline = getfuncline(p, npc);
        // hookpc remembers the last instruction traced in this call. A jump back fires the line
        // hook even on the same line, so a one-line loop reports each round.
        const Instruction* oldpc = L->ci->hookpc;
        // a new line, a jump back (loop), or the first instruction traced in this call
        if (oldpc == NULL || pc <= oldpc || newline != getfuncline(p, pcRel(oldpc, p)))
            luaD_callhook(L, LUA_HOOKLINE, newline);
        L->ci->hookpc = pc;
    }
}

// Calls f(p1, p2) and leaves its one result at res.
void callTMres(lua_State* L, StkId res, const TObject* f, const TObject* p1, const TObject* p2)
{
    // The call may reallocate the stack, so res is kept as an offset and turned back into a
    // pointer afterwards.
    const ptrdiff_t result = savestack(L, res);
    // The values are copied above the top before the stack is checked, because p1 and p2 may point
    // into the stack and would dangle if the check moved it. This relies on spare slots beyond the
    // checked limit.
    setobj2s(L->top, f);
    setobj2s(L->top + 1, p1);
    setobj2s(L->top + 2, p2);
    luaD_checkstack(L, 3);
    L->top += 3;
    luaD_call(L, L->top - 3, 1);
    res = restorestack(L, result);
    L->top--;
    setobjs2s(res, L->top);
}

// Like callTMres but with three arguments and no result, as a __newindex handler needs: table, key
// and value.
void callTM(lua_State* L, const TObject* f, const TObject* p1, const TObject* p2, const TObject* p3)
{
    setobj2s(L->top, f);
    setobj2s(L->top + 1, p1);
    setobj2s(L->top + 2, p2);
    setobj2s(L->top + 3, p3);
    luaD_checkstack(L, 4);
    L->top += 4;
    luaD_call(L, L->top - 4, 0);
}

}  // namespace

// Reads t[key] into val and follows __index until a value or a function is found. An __index that
// is not a function becomes the next t, so tables can be chained; after 100 steps the chain is
// taken for a loop and raises an error.
void luaV_gettable(lua_State* L, const TObject* t, TObject* key, StkId val)
{
    TObject holder;  // a metatable reached directly
    for (int loop = 0; loop < MAXTAGLOOP; loop++) {
        const TObject* tm;
        if (ttistable(t)) {
            Table* h = hvalue(t);
            // a method or field name along an __index chain: the common case
            const TObject* res = ttisstring(key) ? luaH_getstr(h, tsvalue(key)) : luaH_get(h, key);
            // A nil result is stored only when there is no __index to ask, so reading an absent
            // field of a plain table gives nil.
            if (!ttisnil(res) || (tm = fasttm(L, h->metatable, TM_INDEX)) == NULL) {
                setobj2s(val, res);
                return;
            }
        } else {
            tm = luaT_gettmbyobj(L, t, TM_INDEX);
            // With no __index entry, the metatable itself is searched next. Userdata can thus keep
            // its methods directly in its metatable. A value without any metatable cannot be
            // indexed.
            if (ttisnil(tm)) {
                Table* mt = luaT_getmetatable(L, t);
                if (mt == NULL)
                    luaG_typeerror(L, t, "index");
                sethvalue(&holder, mt);
                tm = &holder;
            }
        }
        if (ttisfunction(tm)) {
            callTMres(L, val, tm, t, key);
            return;
        }
        // The handler is copied into the local holder, so t does not point into a table's storage
        // on the next round. When tm already is holder, nothing needs copying.
        if (tm != &holder) {
            holder = *tm;
            tm = &holder;
        }
        t = tm;
    }
    luaG_runerror(L, "loop in gettable");
}

// Stores val in t[key]. An absent field is offered to __newindex first: a function is called, and
// any other handler becomes the next table to store into, for at most 100 steps.
void luaV_settable(lua_State* L, const TObject* t, TObject* key, StkId val)
{
    TObject holder;
    for (int loop = 0; loop < MAXTAGLOOP; loop++) {
        const TObject* tm;
        if (ttistable(t)) {
            Table* h = hvalue(t);
            // luaH_set yields a writable slot for the key, creating one if needed. A slot that
            // holds nil counts as absent, so __newindex is still consulted.
            TObject* oldval = luaH_set(L, h, key);
            if (!ttisnil(oldval) || (tm = fasttm(L, h->metatable, TM_NEWINDEX)) == NULL) {
                setobj2t(oldval, val);
                return;
            }
        } else {
            tm = luaT_gettmbyobj(L, t, TM_NEWINDEX);
            if (ttisnil(tm))
                luaG_typeerror(L, t, "index");
        }
        if (ttisfunction(tm)) {
            callTM(L, tm, t, key, val);
            return;
        }
        // A copy is needed because luaH_set in the next round may rehash the very table in which
        // tm lies.
        holder = *tm;
        t = &holder;
    }
    luaG_runerror(L, "loop in settable");
}

namespace {

// Calls the handler for a binary event and leaves the result in res. It returns 0 when no function
// was found, so the caller can raise an error that fits the operator.
int call_binTM(lua_State* L, const TObject* p1, const TObject* p2, StkId res, TMS event)
{
    // The second operand is asked only when the first has no metatable entry at
    // all; a value with a type table never lets the second operand's through.
    const TObject* tm = luaT_gettmbyobj(L, p1, event);
    if (ttisnil(tm))
        tm = luaT_gettmbyobj(L, p2, event);
    if (!ttisfunction(tm))
        return 0;
    callTMres(L, res, tm, p1, p2);
    return 1;
}

// Equality handlers count only when both operands agree on them: either the metatables are the
// same, or their two entries are raw-equal. Otherwise NULL is returned and the values are unequal.
const TObject* get_compTM(lua_State* L, Table* mt1, Table* mt2, TMS event)
{
    const TObject* tm1 = fasttm(L, mt1, event);
    if (tm1 == NULL)
        return NULL;
    if (mt1 == mt2)
        return tm1;
    const TObject* tm2 = fasttm(L, mt2, event);
    if (tm2 == NULL)
        return NULL;
    if (luaO_rawequalObj(tm1, tm2))
        return tm1;
    return NULL;
}

// Returns 1 or 0 as the handler decides, or -1 when the operands do not share one. The -1 lets
// lessequal try another event before it gives up.
int call_orderTM(lua_State* L, const TObject* p1, const TObject* p2, TMS event)
{
    const TObject* tm1 = luaT_gettmbyobj(L, p1, event);
    if (ttisnil(tm1))
        return -1;
    const TObject* tm2 = luaT_gettmbyobj(L, p2, event);
    if (!luaO_rawequalObj(tm1, tm2))
        return -1;
    // The result lands in the slot just above the live stack, so it must be read before anything
    // else is pushed.
    callTMres(L, L->top, tm1, p1, p2);
    return !l_isfalse(L->top);
}

// Byte-wise order, with the shorter string first on a common prefix.
int l_strcmp(const TString* ls, const TString* rs)
{
    // Lengths come from the string headers, so embedded zeros compare as ordinary bytes. "a" and
    // "ab" agree on one byte, and the shorter one then gives -1.
    const size_t ll = ls->tsv.len;
    const size_t lr = rs->tsv.len;
    const int r = memcmp(getstr(ls), getstr(rs), ll < lr ? ll : lr);
    if (r != 0)
        return r;
    return ll < lr ? -1 : (ll > lr ? 1 : 0);
}

// Numbers and strings are compared directly. Other values try __le first, then __lt with the
// operands swapped: l <= r is taken as not (r < l).
int lessequal(lua_State* L, const TObject* l, const TObject* r)
{
    int res;
    if (ttype(l) != ttype(r))
        return luaG_ordererror(L, l, r);
    if (ttisnumber(l))
        return nvalue(l) <= nvalue(r);
    if (ttisstring(l))
        return l_strcmp(tsvalue(l), tsvalue(r)) <= 0;
    if ((res = call_orderTM(L, l, r, TM_LE)) != -1)
        return res;
    if ((res = call_orderTM(L, r, l, TM_LT)) != -1)
        return !res;
    return luaG_ordererror(L, l, r);
}

}  // namespace

// Operands of different types raise an error without asking a metamethod, so 1 < "2" is an error
// rather than a conversion.
int luaV_lessthan(lua_State* L, const TObject* l, const TObject* r)
{
    int res;
    if (ttype(l) != ttype(r))
        return luaG_ordererror(L, l, r);
    if (ttisnumber(l))
        return nvalue(l) < nvalue(r);
    if (ttisstring(l))
        return l_strcmp(tsvalue(l), tsvalue(r)) < 0;
    if ((res = call_orderTM(L, l, r, TM_LT)) != -1)
        return res;
    return luaG_ordererror(L, l, r);
}

// Both values must have the same type, since only the type of t1 is examined before both are read
// as that type. The same object is equal without calling __eq.
int luaV_equalval(lua_State* L, const TObject* t1, const TObject* t2)
{
    const TObject* tm;
    switch (ttype(t1)) {
    case LUA_TUSERDATA:
        if (uvalue(t1) == uvalue(t2))
            return 1;
        tm = get_compTM(L, uvalue(t1)->uv.metatable, uvalue(t2)->uv.metatable, TM_EQ);
        break;
    case LUA_TTABLE:
        if (hvalue(t1) == hvalue(t2))
            return 1;
        tm = get_compTM(L, hvalue(t1)->metatable, hvalue(t2)->metatable, TM_EQ);
        break;
    default:  // no metamethod: strings and wide strings are interned, so identity
        return luaO_rawequalObj(t1, t2);
    }
    if (tm == NULL)
        return 0;
    callTMres(L, L->top, tm, t1, t2);
    return !l_isfalse(L->top);
}

namespace {

bool concatenable(const TObject* o) { return ttisstring(o) || ttisnumber(o); }

// Numbers are written straight into the result: converting them in place
// first would intern a string for each, only to be dropped again.
void concatnarrow(lua_State* L, int total, int last)
{
    do {
        // Recomputed on every pass, because a metamethod may have moved the stack. The pass works
        // on the right end of the list, so concatenation is right-associative.
        StkId top = L->base + last + 1;
        int n = 2;  // elements handled in this pass (at least 2)
        if (!concatenable(top - 2) || !concatenable(top - 1)) {
            if (!call_binTM(L, top - 2, top - 1, top - 2, TM_CONCAT))
                luaG_concaterror(L, top - 2, top - 1);
        } else if (ttisstring(top - 1) && tsvalue(top - 1)->tsv.len == 0) {
            // An empty right operand needs no new buffer: the left operand, turned into a string
            // if it is a number, is already the result in its place.
            tostring(L, top - 2);  // the result is the first operand, as a string
        } else {
            // Gathers as many neighbouring strings and numbers as possible, so a long chain is
            // copied once instead of once per operator.
            while (n < total && concatenable(top - n - 1))
                n++;
            lu_mem room = 0;  // an upper bound for numbers
            for (int i = n; i > 0; i--)
                room += ttisstring(top - i) ? tsvalue(top - i)->tsv.len : LUAI_MAXNUMBER2STR;
            if (room > MAX_STRLEN_CONCAT)
                luaG_runerror(L, "string size overflow");
            // The scratch buffer belongs to the global state and is shared. Nothing between
            // filling it and luaS_newlstr may use it for something else.
            char* buffer = luaZ_openspace(L, &G(L)->buff, room);
            size_t tl = 0;
            for (int i = n; i > 0; i--) {
                const TObject* o = top - i;
                if (ttisstring(o)) {
                    const size_t l = tsvalue(o)->tsv.len;
                    memcpy(buffer + tl, svalue(o), l);
                    tl += l;
                } else {
                    tl += luaO_number2str(buffer + tl, nvalue(o));
                }
            }
            setsvalue2s(top - n, luaS_newlstr(L, buffer, tl));
        }
        // n operands have become one at top - n. For "a" .. 1 .. "b", n is 3, so total drops from
        // 3 to 1 and the loop ends.
        total -= n - 1;
        last -= n - 1;
    } while (total > 1);
}

// Numbers are converted in place; a narrow string fails and sends the pair to the __concat
// handler.
bool towide(lua_State* L, StkId o) { return ttiswstring(o) || luaV_towstring(L, o); }

void concatwide(lua_State* L, int total, int last)
{
    do {
        StkId top = L->base + last + 1;
        int n = 2;
        if (!towide(L, top - 2) || !towide(L, top - 1)) {
            if (!call_binTM(L, top - 2, top - 1, top - 2, TM_CONCAT)) {
                top = L->base + last + 1;
                luaG_typeerror(L, ttiswstring(top - 2) ? top - 1 : top - 2, "concatenate");
            }
        } else if (tsvalue(top - 1)->tsv.len > 0) {
            // Reached only for a nonempty right operand. With an empty one, the left operand,
            // already wide, stays as the result. Lengths count code units, so the buffer request
            // below multiplies by the unit size.
            lu_mem tl = cast(lu_mem, tsvalue(top - 1)->tsv.len) + cast(lu_mem, tsvalue(top - 2)->tsv.len);
            while (n < total && towide(L, top - n - 1)) {
                tl += tsvalue(top - n - 1)->tsv.len;
                n++;
            }
            if (tl > MAX_STRLEN_CONCAT)
                luaG_runerror(L, "string size overflow");
            lua_WChar* buffer = reinterpret_cast<lua_WChar*>(luaZ_openspace(L, &G(L)->buff, tl * sizeof(lua_WChar)));
            tl = 0;
            for (int i = n; i > 0; i--) {
                const size_t l = tsvalue(top - i)->tsv.len;
                memcpy(buffer + tl, getwstr(tsvalue(top - i)), l * sizeof(lua_WChar));
                tl += l;
            }
            setwsvalue(top - n, luaS_newlwstr(L, buffer, tl));
        }
        total -= n - 1;
        last -= n - 1;
    } while (total > 1);
}

}  // namespace

// Numbers widen to wide strings, strings never do: the last operand that is a
// string of either kind chooses the form of the whole concatenation.
void luaV_concat(lua_State* L, int total, int last)
{
    // Scans from the right. 1 .. w with a wide string w is joined as wide, while w .. "a" takes
    // the narrow form and then needs a metamethod for w. Numbers alone give a narrow string.
    for (int j = 0; j < total; j++) {
        const StkId o = L->base + last - j;
        if (ttisstring(o))
            break;
        if (ttiswstring(o)) {
            concatwide(L, total, last);
            return;
        }
    }
    concatnarrow(L, total, last);
}

namespace {

// Slow path of the arithmetic instructions: "10" + 1 is converted and gives 11, and operands that
// do not convert go to the metamethod for op.
void Arith(lua_State* L, StkId ra, const TObject* rb, const TObject* rc, TMS op)
{
    TObject tempb, tempc;
    const TObject *b, *c;
    if ((b = luaV_tonumber(rb, &tempb)) != NULL && (c = luaV_tonumber(rc, &tempc)) != NULL) {
        switch (op) {
        case TM_ADD:
            setnvalue(ra, nvalue(b) + nvalue(c));
            break;
        case TM_SUB:
            setnvalue(ra, nvalue(b) - nvalue(c));
            break;
        case TM_MUL:
            setnvalue(ra, nvalue(b) * nvalue(c));
            break;
        case TM_DIV:
            setnvalue(ra, nvalue(b) / nvalue(c));
            break;
        case TM_POW: {
            // The power of converted operands is the global "__pow" (math.pow).
            const TObject* f = luaH_getstr(hvalue(gt(L)), G(L)->tmname[TM_POW]);
            if (!ttisfunction(f))
                luaG_runerror(L, "`__pow' (`^' operator) is not a function");
            const TObject fcopy = *f, bcopy = *b, ccopy = *c;
            // The handler may move the stack, so ra is saved as an offset around the call.
            const ptrdiff_t res = savestack(L, ra);
            callTMres(L, ra, &fcopy, &bcopy, &ccopy);
            ra = restorestack(L, res);
            TObject temp;
            // The handler's result must itself be a number or convert to one; a returned "8" is
            // stored as the number 8.
            const TObject* num = luaV_tonumber(ra, &temp);
            if (num == NULL)
                luaG_aritherror(L, ra, ra);
            setnvalue(ra, nvalue(num));
            break;
        }
        default:
            lua_assert(0);
            break;
        }
    } else if (!call_binTM(L, rb, rc, ra, op)) {
        luaG_aritherror(L, rb, rc);
    }
}

// Both operands of a bitwise operator must be numbers; no conversion, no metamethods.
[[noreturn]] void bitwiseerror(lua_State* L, const TObject* rb, const TObject* rc)
{
    // Names the first operand that is not a number, so the message points at the left one when
    // both are wrong.
    luaG_typeerror(L, ttisnumber(rb) ? rc : rb, "perform arithmetic on");
}

}  // namespace

#define RA(i) (base + GETARG_A(i))
#define RB(i) (base + GETARG_B(i))
// An operand below MAXSTACK is a register, and a larger one is a constant: MAXSTACK + 3 means
// k[3]. These macros read the local base, so it must be current when they are used.
#define RKB(i) ((GETARG_B(i) < MAXSTACK) ? RB(i) : k + GETARG_B(i) - MAXSTACK)
#define RKC(i) ((GETARG_C(i) < MAXSTACK) ? base + GETARG_C(i) : k + GETARG_C(i) - MAXSTACK)
#define KBx(i) (k + GETARG_Bx(i))

#define dojump(pc, i) ((pc) += (i))

// Runs an operation that may call out, raise an error or move the stack.
#define Protect(x)        \
    {                     \
        ci->savedpc = pc; \
        x;                \
        base = L->base;   \
        ci = L->ci;       \
    }

// Each instruction ends by fetching and dispatching the next one.
#define vmcase(op) L_##op:
// pc is advanced before the jump, so inside an instruction it already points at the next one. ra
// is computed after the hooks because a hook may move the stack.
#define vmbreak                                             \
    {                                                       \
        i = *pc++;                                          \
        if (L->hookmask & (LUA_MASKLINE | LUA_MASKCOUNT)) { \
            if (L->hookmask & LUA_MASKCOUNT)                \
                L->hookcount--;                             \
            Protect(traceexec(L, pc));                      \
        }                                                   \
        ra = RA(i);                                         \
        goto* disptab[GET_OPCODE(i)];                       \
    }

// The bitwise operators, and the exclusive or that `^' is between two numbers.
#define BITWISE(expr, otherwise)                                          \
    {                                                                     \
        TObject* rb = RKB(i);                                             \
        TObject* rc = RKC(i);                                             \
        if (ttisnumber(rb) && ttisnumber(rc)) {                           \
            const uint32_t a = luai_tolow32(nvalue(rb));                  \
            const uint32_t b = luai_tolow32(nvalue(rc));                  \
            setnvalue(ra, cast(lua_Number, static_cast<uint32_t>(expr))); \
        } else {                                                          \
            Protect(otherwise);                                           \
        }                                                                 \
        vmbreak;                                                          \
    }

// Reads rb[rc] into ra: a present field of a table directly, anything else
// through the full look-up with its metamethods.
#define GETTABLE(rb, rc)                                                                                         \
    {                                                                                                            \
        if (ttistable(rb)) {                                                                                     \
            const TObject* v = ttisstring(rc) ? luaH_getstr(hvalue(rb), tsvalue(rc)) : luaH_get(hvalue(rb), rc); \
            if (!ttisnil(v)) {                                                                                   \
                setobj2s(ra, v);                                                                                 \
                vmbreak;                                                                                         \
            }                                                                                                    \
        }                                                                                                        \
        Protect(luaV_gettable(L, rb, rc, ra));                                                                   \
        vmbreak;                                                                                                 \
    }

// Two numbers are handled inline without saving pc. Arith may call out or raise an error, so it
// runs under Protect, which stores pc and reloads base and ci.
#define ARITH(op, tm)                                \
    {                                                \
        TObject* rb = RKB(i);                        \
        TObject* rc = RKC(i);                        \
        if (ttisnumber(rb) && ttisnumber(rc)) {      \
            setnvalue(ra, nvalue(rb) op nvalue(rc)); \
        } else {                                     \
            Protect(Arith(L, ra, rb, rc, tm));       \
        }                                            \
        vmbreak;                                     \
    }

// A test is followed by its jump, taken when the result is A.
#define CONDJUMP(res)                        \
    {                                        \
        if ((res) != GETARG_A(i))            \
            pc++;                            \
        else                                 \
            dojump(pc, GETARG_sBx(*pc) + 1); \
        vmbreak;                             \
    }

// slowpath may run a metamethod and move the stack; rb and rc must not be used after it, and only
// res goes on to CONDJUMP.
#define COMPARE(op, slowpath)                   \
    {                                           \
        TObject* rb = RKB(i);                   \
        TObject* rc = RKC(i);                   \
        int res;                                \
        if (ttisnumber(rb) && ttisnumber(rc))   \
            res = nvalue(rb) op nvalue(rc);     \
        else                                    \
            Protect(res = slowpath(L, rb, rc)); \
        CONDJUMP(res);                          \
    }

// Runs the script function whose frame is current in L->ci and returns a pointer to its first
// result, or NULL when a C function it called has yielded. Calls to other script functions jump to
// callentry instead of recursing, so deep script recursion does not consume the C stack. The frame
// must have been opened beforehand, with its savedpc and L->base set.
StkId luaV_execute(lua_State* L)
{
    // one indirect jump per instruction, in opcode order
    static const void* const disptab[NUM_OPCODES] = {
        &&L_OP_MOVE,     &&L_OP_LOADK,     &&L_OP_LOADBOOL, &&L_OP_LOADNIL,  &&L_OP_GETUPVAL, &&L_OP_GETGLOBAL,
        &&L_OP_GETTABLE, &&L_OP_SETGLOBAL, &&L_OP_SETUPVAL, &&L_OP_SETTABLE, &&L_OP_NEWTABLE, &&L_OP_SELF,
        &&L_OP_ADD,      &&L_OP_SUB,       &&L_OP_MUL,      &&L_OP_DIV,      &&L_OP_BAND,     &&L_OP_BOR,
        &&L_OP_SHL,      &&L_OP_SHR,       &&L_OP_POW,      &&L_OP_UNM,      &&L_OP_NOT,      &&L_OP_CONCAT,
        &&L_OP_JMP,      &&L_OP_EQ,        &&L_OP_LT,       &&L_OP_LE,       &&L_OP_TEST,     &&L_OP_CALL,
        &&L_OP_TAILCALL, &&L_OP_RETURN,    &&L_OP_FORLOOP,  &&L_OP_TFORLOOP, &&L_OP_TFORPREP, &&L_OP_SETLIST,
        &&L_OP_SETLISTO, &&L_OP_CLOSE,     &&L_OP_CLOSURE,
    };
    // cl, k, base and ci are cached copies of interpreter state. They go stale when the stack
    // moves or another frame becomes current, and are reloaded at retentry or, for base and ci, by
    // Protect.
    LClosure* cl;
    TObject* k;
    const Instruction* pc;
    StkId base;
    CallInfo* ci;
    Instruction i;
    StkId ra;
callentry:  // entry point when calling new functions
    if (L->hookmask & LUA_MASKCALL)
        luaD_callhook(L, LUA_HOOKCALL, -1);
// A resumed caller enters here, below the call hook, so the hook does not fire a second time for
// it.
retentry:  // entry point when returning to old functions
    ci = L->ci;
    // Drops CI_CALLING, which was set while this frame waited for a callee.
    ci->state = CI_SAVEDPC;
    pc = ci->savedpc;
    base = L->base;
    // The running closure sits in the slot just below its frame's base.
    cl = &clvalue(base - 1)->l;
    k = cl->p->k;
    vmbreak;  // run the first instruction
    vmcase(OP_MOVE) setobjs2s(ra, RB(i));
    vmbreak;
    vmcase(OP_LOADK) setobj2s(ra, KBx(i));
    vmbreak;
    vmcase(OP_LOADBOOL) setbvalue(ra, GETARG_B(i));
    if (GETARG_C(i))
        pc++;  // skip the next instruction
    vmbreak;
    // Clears registers from B down to A: with A = 2 and B = 4, registers 4, 3 and 2. The do loop
    // clears at least one.
    vmcase(OP_LOADNIL)
    {
        TObject* rb = RB(i);
        do {
            setnilvalue(rb--);
        } while (rb >= ra);
        vmbreak;
    }
    // v points at the stack slot while the variable's block is active and at the upvalue's own
    // copy once it is closed, so the same read serves both.
    vmcase(OP_GETUPVAL) setobj2s(ra, cl->upvals[GETARG_B(i)]->v);
    vmbreak;
    vmcase(OP_GETGLOBAL)
    {
        TObject* rb = KBx(i);
        // Globals live in the closure's own environment g. A present field is read directly; an
        // absent one goes through __index.
        if (ttistable(&cl->g)) {
            const TObject* v = luaH_getstr(hvalue(&cl->g), tsvalue(rb));
            if (!ttisnil(v)) {
                setobj2s(ra, v);
                vmbreak;
            }
        }
        Protect(luaV_gettable(L, &cl->g, rb, ra));
        vmbreak;
    }
    vmcase(OP_GETTABLE)
    {
        StkId rb = RB(i);
        TObject* rc = RKC(i);
        GETTABLE(rb, rc)
    }
    vmcase(OP_SETGLOBAL) Protect(luaV_settable(L, &cl->g, KBx(i), ra));
    vmbreak;
    vmcase(OP_SETUPVAL)
    {
        UpVal* uv = cl->upvals[GETARG_B(i)];
        setobj(uv->v, ra);
        vmbreak;
    }
    vmcase(OP_SETTABLE)
    {
        TObject* rb = RKB(i);
        TObject* rc = RKC(i);
        // Only a field that already holds a value is overwritten here. An absent field must take
        // luaV_settable, which consults __newindex and may have to grow the table.
        if (ttistable(ra)) {
            const TObject* slot = ttisstring(rb) ? luaH_getstr(hvalue(ra), tsvalue(rb)) : luaH_get(hvalue(ra), rb);
            if (!ttisnil(slot)) {
                setobj2t(const_cast<TObject*>(slot), rc);
                vmbreak;
            }
        }
        Protect(luaV_settable(L, ra, rb, rc));
        vmbreak;
    }
    vmcase(OP_NEWTABLE)
    {
        const int b = luaP_fb2int(GETARG_B(i));
        // The new table is anchored in ra before the collector may run, or it could be freed at
        // once.
        Protect(sethvalue(ra, luaH_new(L, b, GETARG_C(i))); luaC_checkGC(L));
        vmbreak;
    }
    vmcase(OP_SELF)
    {
        StkId rb = RB(i);
        TObject* rc = RKC(i);
        // The object is copied to ra + 1 as the method's first argument before ra receives the
        // method, since ra may be the register that held the object.
        setobjs2s(ra + 1, rb);
        rb = ra + 1;
        GETTABLE(rb, rc)
    }
    // Shift counts use only their low five bits, so a shift by 33 acts as a shift by 1. Bitwise
    // results come from uint32_t and are never negative. Between two numbers 6 ^ 3 gives 5; other
    // operands of ^ go to Arith.
    vmcase(OP_ADD) ARITH(+, TM_ADD) vmcase(OP_SUB) ARITH(-, TM_SUB) vmcase(OP_MUL) ARITH(*, TM_MUL) vmcase(OP_DIV)
        ARITH(/, TM_DIV) vmcase(OP_BAND) BITWISE(a & b, bitwiseerror(L, rb, rc)) vmcase(OP_BOR)
            BITWISE(a | b, bitwiseerror(L, rb, rc)) vmcase(OP_SHL) BITWISE(a << (b & 31), bitwiseerror(L, rb, rc))
                vmcase(OP_SHR) BITWISE(a >> (b & 31), bitwiseerror(L, rb, rc)) vmcase(OP_POW)
                    BITWISE(a ^ b, Arith(L, ra, rb, rc, TM_POW)) vmcase(OP_UNM)
    {
        const TObject* rb = RB(i);
        TObject temp;
        if (ttisnumber(rb)) {
            setnvalue(ra, -nvalue(rb));
        } else if ((rb = luaV_tonumber(rb, &temp)) != NULL) {
            setnvalue(ra, -nvalue(rb));
        } else {
            // __unm goes through the binary lookup with nil as second operand. The operand is
            // fetched again with RB(i), because rb is NULL after the failed conversion.
            setnilvalue(&temp);
            Protect(if (!call_binTM(L, RB(i), &temp, ra, TM_UNM)) luaG_aritherror(L, RB(i), &temp));
        }
        vmbreak;
    }
    vmcase(OP_NOT)
    {
        const int res = l_isfalse(RB(i));
        setbvalue(ra, res);
        vmbreak;
    }
    vmcase(OP_CONCAT)
    {
        const int b = GETARG_B(i);
        const int c = GETARG_C(i);
        // Joins registers B to C, so B = 2 and C = 4 gives total 3. The result is left in register
        // B; it is then copied to RA(i), recomputed because ra may be stale.
        Protect(luaV_concat(L, c - b + 1, c); luaC_checkGC(L));
        setobjs2s(RA(i), base + b);
        vmbreak;
    }
    vmcase(OP_JMP) dojump(pc, GETARG_sBx(i));
    vmbreak;
    vmcase(OP_EQ)
    {
        TObject* rb = RKB(i);
        TObject* rc = RKC(i);
        int res;
        // Values of different types are unequal without asking a metamethod, so 1 == "1" is false.
        if (ttype(rb) != ttype(rc))
            res = 0;
        else if (ttisnumber(rb))
            res = nvalue(rb) == nvalue(rc);
        else
            Protect(res = luaV_equalval(L, rb, rc));
        CONDJUMP(res);
    }
    vmcase(OP_LT) COMPARE(<, luaV_lessthan) vmcase(OP_LE) COMPARE(<=, lessequal) vmcase(OP_TEST)
    {
        TObject* rb = RB(i);
        // With C = 1 the jump is taken for a true value, with C = 0 for a false one. The value is
        // copied to A only when jumping, which is what `or' and `and' need.
        if (l_isfalse(rb) == GETARG_C(i)) {
            pc++;
        } else {
            setobjs2s(ra, rb);
            dojump(pc, GETARG_sBx(*pc) + 1);
        }
        vmbreak;
    }
    vmcase(OP_CALL) vmcase(OP_TAILCALL)
    {
        const int b = GETARG_B(i);
        // B counts the function slot too: B = 3 means the function and two arguments, ending at ra
        // + 3.
        if (b != 0)
            L->top = ra + b;  // else the previous instruction set the top
        // Saved so that a later return or an error report knows where this function stands.
        ci->savedpc = pc;
        StkId firstResult = NULL;
        // When the frame fits, it is opened without the general call path. Both ways leave
        // firstResult NULL for a script function, which decides how the call continues.
        if (isLfunction(ra) && luaD_framefits(L, clvalue(ra)->l.p))
            luaD_openframe(L, ra, clvalue(ra)->l.p);  // the common case, inline
        else
            firstResult = luaD_precall(L, ra);
        if (firstResult) {
            if (firstResult > L->top) {  // the C function yielded
                (L->ci - 1)->savedpc = pc;
                (L->ci - 1)->state = CI_SAVEDPC;
                return NULL;
            }
            // a C function ran (precall called it): adjust its results
            const int nresults = GET_OPCODE(i) == OP_CALL ? GETARG_C(i) - 1 : LUA_MULTRET;
            // C - 1 results are wanted, so C = 0 yields -1, which is LUA_MULTRET. In that case
            // L->top stays behind the last result for the next instruction to read; otherwise the
            // frame's normal top is restored.
            luaD_poscall(L, nresults, firstResult);
            if (nresults >= 0)
                L->top = L->ci->top;
            base = L->base;
            ci = L->ci;
            vmbreak;
        }
        // CI_CALLING marks the caller as waiting in this C frame. OP_RETURN tests it to choose
        // between continuing here and returning to C.
        if (GET_OPCODE(i) == OP_CALL) {  // a Lua function: run it in this frame
            (L->ci - 1)->state = CI_SAVEDPC | CI_CALLING;
            goto callentry;
        }
        // tail call: move the new frame down over the current one
        {
            CallInfo* callee = L->ci;
            CallInfo* caller = callee - 1;
            StkId cbase = caller->base;
            StkId func = callee->base - 1;
            // Open upvalues into the current frame must take their values out before its slots are
            // overwritten below.
            luaF_close(L, cbase);
            int aux;
            // Copies upwards, with the function going to cbase - 1 and its first slot to cbase.
            // Ascending order is right because the destination lies below the source.
            for (aux = 0; func + aux < L->top; aux++)
                setobjs2s(cbase + aux - 1, func + aux);
            caller->base = cbase;
            caller->savedpc = callee->savedpc;
            // Forgets the replaced function's position, so the first instruction traced in the new
            // one fires the line hook.
            caller->hookpc = NULL;
            caller->tailcalls++;
            caller->state = CI_SAVEDPC;
            L->ci = caller;
            L->base = cbase;
            // the callee's frame now sits where the caller's was
            caller->top = cbase + clvalue(cbase - 1)->l.p->maxstacksize;
            L->top = caller->top;
        }
        goto callentry;
    }
    vmcase(OP_RETURN)
    {
        const int b = GETARG_B(i);
        // B - 1 values are returned: B = 1 means none, B = 3 two. With B = 0 the previous
        // instruction has set the top.
        if (b != 0)
            L->top = ra + b - 1;
        // Captured locals are closed before luaD_poscall moves results over their slots.
        luaF_close(L, base);
        ci->savedpc = pc;
        ci->state = CI_SAVEDPC;
        // The caller's savedpc points just past its call instruction, so the instruction before it
        // holds, in C, the number of results wanted.
        CallInfo* caller = ci - 1;
        if (!(caller->state & CI_CALLING))
            return ra;  // the caller is not running here
        // continue the caller in this frame
        const int nresults = GETARG_C(*(caller->savedpc - 1)) - 1;
        luaD_poscall(L, nresults, ra);
        if (nresults >= 0)
            L->top = L->ci->top;
        goto retentry;
    }
    vmcase(OP_FORLOOP)
    {
        TObject* plimit = ra + 1;
        TObject* pstep = ra + 2;
        if (ttisnumber(ra) && ttisnumber(plimit) && ttisnumber(pstep)) {
            const lua_Number step = nvalue(pstep);
            // The index is advanced before the test, so the loop starts with ra one step early.
            // For 1 to 3 by 1, ra starts at 0 and takes 1, 2, 3; 4 fails the test and ra keeps 3.
            // A step of 0 is tested like a negative one.
            const lua_Number idx = nvalue(ra) + step;
            const lua_Number limit = nvalue(plimit);
            if (step > 0 ? idx <= limit : idx >= limit) {
                dojump(pc, GETARG_sBx(i));
                chgnvalue(ra, idx);
            }
            vmbreak;
        }
        // Reached when one of the three is not a number. The index must already be one, while
        // limit and step may be numeric strings, which are converted once and written back.
        ci->savedpc = pc;
        if (!ttisnumber(ra))
            luaG_runerror(L, "`for' initial value must be a number");
        const TObject* lim = plimit;
        if (!tonumber(lim, ra + 1))
            luaG_runerror(L, "`for' limit must be a number");
        const TObject* st = pstep;
        if (!tonumber(st, ra + 2))
            luaG_runerror(L, "`for' step must be a number");
        setobj(ra + 1, lim);
        setobj(ra + 2, st);
        pc--;  // run the loop step again with the converted values
        vmbreak;
    }
    vmcase(OP_TFORLOOP)
    {
        // ra holds the iterator, ra + 1 its state and ra + 2 the first loop variable, which is
        // also the control value. The call is built on copies just above the variables, so the
        // originals survive it: with two variables it starts at ra + 4.
        int nvar = GETARG_C(i) + 1;
        StkId cb = ra + nvar + 2;
        setobjs2s(cb, ra);
        setobjs2s(cb + 1, ra + 1);
        setobjs2s(cb + 2, ra + 2);
        L->top = cb + 3;  // function and two arguments (state and index)
        Protect(luaD_checkstack(L, nvar); luaD_call(L, L->top - 3, nvar));
        L->top = ci->top;
        // Computed from the instruction again, since the call may have moved the stack. The
        // results lie nvar slots higher and are moved down onto the loop variables.
        ra = RA(i) + 2;  // final position of the first result
        cb = ra + nvar;
        do {  // move the results to their places
            nvar--;
            setobjs2s(ra + nvar, cb + nvar);
        } while (nvar > 0);
        // A nil first result ends the loop by skipping the jump back that follows.
        if (ttisnil(ra))  // end of the loop
            pc++;
        else
            dojump(pc, GETARG_sBx(*pc) + 1);
        vmbreak;
    }
    vmcase(OP_TFORPREP)
    {
        // Lets a table stand directly in a generic `for': the table becomes the state and the
        // global `next' the iterator. Other values are left as they are.
        if (ttistable(ra)) {
            setobjs2s(ra + 1, ra);
            Protect(TString* next = luaS_newliteral(L, "next"); setobj2s(RA(i), luaH_getstr(hvalue(gt(L)), next)));
        }
        dojump(pc, GETARG_sBx(i));
        vmbreak;
    }
    vmcase(OP_SETLIST) vmcase(OP_SETLISTO)
    {
        // Bx packs the block start and the item count. If LFIELDS_PER_FLUSH were 32, Bx = 34 would
        // give three items and start 32, filling keys 33 to 35. The masks need a power of two.
        int bc = GETARG_Bx(i);
        int n;
        if (GET_OPCODE(i) == OP_SETLIST) {
            n = (bc & (LFIELDS_PER_FLUSH - 1)) + 1;
        } else {
            // The number of items is open here, so it is taken from the top that the previous
            // instruction set, and the normal top is then restored.
            n = static_cast<int>(L->top - ra) - 1;
            L->top = ci->top;
        }
        if (!ttistable(ra))
            vmbreak;  // only a forged binary chunk does this
        Table* h = hvalue(ra);
        bc &= ~(LFIELDS_PER_FLUSH - 1);  // bc - bc % FPF
        ci->savedpc = pc;
        for (; n > 0; n--)
            setobj2t(luaH_setnum(L, h, bc + n), ra + n);
        vmbreak;
    }
    // Detaches the open upvalues at or above ra when a block ends, so closures made in it keep
    // their values after the registers are reused.
    vmcase(OP_CLOSE) luaF_close(L, ra);
    vmbreak;
    vmcase(OP_CLOSURE)
    {
        Proto* p = cl->p->p[GETARG_Bx(i)];
        const int nup = p->nups;
        ci->savedpc = pc;
        Closure* ncl = luaF_newLclosure(L, nup, &cl->g);
        ncl->l.p = p;
        // The instructions after OP_CLOSURE are operands, one per upvalue, and pc steps over them.
        // OP_GETUPVAL shares an upvalue of the enclosing closure; otherwise B names a register,
        // and luaF_findupval lets closures over the same variable share one upvalue.
        for (int j = 0; j < nup; j++, pc++) {
            if (GET_OPCODE(*pc) == OP_GETUPVAL)
                ncl->l.upvals[j] = cl->upvals[GETARG_B(*pc)];
            else
                ncl->l.upvals[j] = luaF_findupval(L, base + GETARG_B(*pc));
        }
        // Stored in ra first, so the collector can reach the new closure when it runs.
        setclvalue(ra, ncl);
        Protect(luaC_checkGC(L));
        vmbreak;
    }
}
