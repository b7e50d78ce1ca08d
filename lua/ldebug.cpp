/*
 * Inspects active calls, raises runtime errors with readable messages and verifies bytecode.
 * lua_getstack turns a call level into a frame index in ar->i_ci, and the query functions turn
 * that index back into a CallInfo, so it holds only while that frame is active. Variable names are
 * recovered from the code itself: the frame's pc bounds a search for the instruction that filled a
 * register, and its operands give the name. The error reporters end in luaG_runerror, which adds
 * the source position, then in luaG_errormsg, which runs the handler and throws. The verifier
 * stands apart and reads nothing but the Proto.
 */
#include "lua/ldebug.h"

#include <cstring>

#include "lua/lapi.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lopcodes.h"
#include "lua/lstate.h"
#include "lua/lstring.h"
#include "lua/ltable.h"
#include "lua/ltm.h"
#include "lua/lvm.h"

namespace {

Proto* getluaproto(CallInfo* ci) { return isLuacall(ci) ? ci_func(ci)->l.p : NULL; }

// A negative result means there is no current instruction: the frame is a C function, or a Lua
// function that has been entered but has not started running. Callers must test for it before they
// index the code.
int currentpc(CallInfo* ci)
{
    if (!isLuacall(ci))
        return -1;
    return pcRel(ci->savedpc, ci_func(ci)->l.p);
}

}  // namespace

int luaG_currentline(lua_State*, CallInfo* ci)
{
    const int pc = currentpc(ci);
    if (pc < 0)
        return -1;
    return getfuncline(ci_func(ci)->l.p, pc);
}

int lua_sethook(lua_State* L, lua_Hook func, int mask, int count)
{
    // A hook without events and events without a hook both mean off, so either one clears both
    // fields.
    if (func == NULL || mask == 0) {
        mask = 0;
        func = NULL;
    }
    L->hook = func;
    L->basehookcount = count;
    // Must follow the assignment of basehookcount, from which the running counter restarts.
    resethookcount(L);
    L->hookmask = cast(lu_byte, mask);
    L->hookinit = 0;
    return 1;
}

lua_Hook lua_gethook(lua_State* L) { return L->hook; }
int lua_gethookmask(lua_State* L) { return L->hookmask; }
int lua_gethookcount(lua_State* L) { return L->basehookcount; }

int lua_getstack(lua_State* L, int level, lua_Debug* ar)
{
    CallInfo* ci;
    // Each step leaves one real frame and also uses up the levels of the calls that frame replaced
    // by tail calls. With tailcalls 2 in the current frame, level 1 drops to 0 and then to -2, so
    // the level asked for is one of the lost calls.
    for (ci = L->ci; level > 0 && ci > L->base_ci; ci--) {
        level--;
        if (isLuacall(ci))
            level -= ci->tailcalls;  // skip the lost tail calls
    }
    // The base frame is not a function call, so reaching it means that the level is too deep.
    if (level > 0 || ci == L->base_ci)
        return 0;
    // Index 0 would be the base frame, which is never reported, so it is free to mark a lost tail
    // call. lua_getinfo tests for it.
    ar->i_ci = level < 0 ? 0 : static_cast<int>(ci - L->base_ci);
    return 1;
}

namespace {

// The name of local n of a frame, or NULL; a loaded chunk may name more active
// locals than the function has registers, and those have no slot.
const char* localname(CallInfo* ci, int n)
{
    Proto* fp = getluaproto(ci);
    if (fp == NULL || n < 1 || n > ci->top - ci->base)
        return NULL;
    return luaF_getlocalname(fp, n, currentpc(ci));
}

}  // namespace

// Pushes the value only when a name is returned; on NULL the stack is unchanged.
const char* lua_getlocal(lua_State* L, const lua_Debug* ar, int n)
{
    CallInfo* ci = L->base_ci + ar->i_ci;
    const char* name = localname(ci, n);
    if (name)
        luaA_pushobject(L, ci->base + (n - 1));
    return name;
}

const char* lua_setlocal(lua_State* L, const lua_Debug* ar, int n)
{
    CallInfo* ci = L->base_ci + ar->i_ci;
    // The value is popped even when the local is not found or may not be set. It stays readable at
    // L->top for the copy below, as nothing is pushed in between.
    L->top--;  // pop the new value
    const char* name = localname(ci, n);
    if (!name || name[0] == '(')  // `(' starts a private local
        name = NULL;
    else
        setobjs2s(ci->base + (n - 1), L->top);
    return name;
}

namespace {

// Fills the source fields from the closure alone, so it serves both an active frame and a function
// taken from the stack. A line of 0 marks the main chunk.
void funcinfo(lua_Debug* ar, StkId func)
{
    Closure* cl = clvalue(func);
    if (cl->c.isC) {
        ar->source = "=[C]";
        ar->linedefined = -1;
        ar->what = "C";
    } else {
        ar->source = cl->l.p->source ? getstr(cl->l.p->source) : "=?";
        ar->linedefined = cl->l.p->lineDefined;
        ar->what = ar->linedefined == 0 ? "main" : "Lua";
    }
    luaO_chunkid(ar->short_src, ar->source, LUA_IDSIZE);
}

void info_tailcall(lua_Debug* ar)
{
    ar->name = ar->namewhat = "";
    ar->what = "tail";
    ar->linedefined = ar->currentline = -1;
    ar->source = "=(tail call)";
    luaO_chunkid(ar->short_src, ar->source, LUA_IDSIZE);
    ar->nups = 0;
}

// The last instruction before lastpc that wrote register reg, or -1.
int findsetreg(const Proto* p, int lastpc, int reg)
{
    int last = -1;
    for (int pc = 0; pc < lastpc; pc++) {
        const Instruction i = p->code[pc];
        const OpCode op = GET_OPCODE(i);
        const int a = GETARG_A(i);
        switch (op) {
        case OP_LOADNIL:
            if (a <= reg && reg <= GETARG_B(i))
                last = pc;
            break;
        // A register at or above a + 2 counts as overwritten, since the loop's call and its
        // results use that area.
        case OP_TFORLOOP:
            if (reg >= a + 2)
                last = pc;
            break;
        case OP_CALL:
        case OP_TAILCALL:
            // A call may leave anything in the registers from its function upwards, so an older
            // write there no longer tells what they hold.
            if (reg >= a)
                last = pc;
            break;
        case OP_TFORPREP:
            if (reg == a || reg == a + 1)
                last = pc;
            break;
        case OP_SELF:
            if (reg == a || reg == a + 1)
                last = pc;
            break;
        case OP_CLOSURE:
            if (reg == a)
                last = pc;
            // The nups entries after a CLOSURE describe its upvalues and do not run as
            // instructions. Unskipped, a MOVE among them with A 0 would look like a write to
            // register 0.
            if (GETARG_Bx(i) < p->sizep && p->p[GETARG_Bx(i)])
                pc += p->p[GETARG_Bx(i)]->nups;
            break;
        default:
            // The range test comes first so that an unknown opcode is never used as an index into
            // the mode table.
            if (op < NUM_OPCODES && testOpMode(op, OpModesetA) && reg == a)
                last = pc;
            break;
        }
    }
    return last;
}

// Operands from MAXSTACK up are constants: MAXSTACK + 3 names k[3]. A key held in a register, or a
// constant that is not a string, gives "?".
const char* kname(const Proto* p, int c)
{
    if (c >= MAXSTACK && c - MAXSTACK < p->sizek && ttisstring(&p->k[c - MAXSTACK]))
        return svalue(&p->k[c - MAXSTACK]);
    return "?";
}

// Returns the kind of variable and sets *name, or returns NULL when the register cannot be traced
// to a name. An active local wins over the search because its name comes straight from the debug
// information. The depth limit bounds the recursion through MOVE.
const char* getobjname(CallInfo* ci, int stackpos, const char** name, int depth = 0)
{
    if (!isLuacall(ci) || depth > 10)
        return NULL;
    const Proto* p = ci_func(ci)->l.p;
    const int pc = currentpc(ci);
    *name = luaF_getlocalname(p, stackpos + 1, pc);
    if (*name)
        return "local";
    const int setpc = findsetreg(p, pc, stackpos);
    if (setpc < 0)
        return NULL;
    const Instruction i = p->code[setpc];
    switch (GET_OPCODE(i)) {
    case OP_GETGLOBAL: {
        const int g = GETARG_Bx(i);
        if (g < p->sizek && ttisstring(&p->k[g])) {
            *name = svalue(&p->k[g]);
            return "global";
        }
        break;
    }
    // A temporary copied from a lower register takes the name of its source. For a call of local
    // f, MOVE 1 0 fills register 1, and the search goes on with register 0, which is the local.
    case OP_MOVE: {
        const int b = GETARG_B(i);
        if (b < GETARG_A(i))
            return getobjname(ci, b, name, depth + 1);
        break;
    }
    case OP_GETTABLE:
        *name = kname(p, GETARG_C(i));
        return "field";
    case OP_SELF:
        // SELF writes the method to A and the object to A + 1; only the first is named by the key.
        if (stackpos != GETARG_A(i))
            break;
        *name = kname(p, GETARG_C(i));
        return "method";
    case OP_GETUPVAL: {
        const int b = GETARG_B(i);
        if (b < p->sizeupvalues && p->upvalues[b]) {
            *name = getstr(p->upvalues[b]);
            return "upvalue";
        }
        break;
    }
    default:
        break;
    }
    return NULL;
}

// Names a function by how its caller called it, so the frame below must be a Lua function stopped
// at a call. After a tail call that frame is not the real caller, and no name is given.
const char* getfuncname(CallInfo* ci, const char** name)
{
    if ((isLuacall(ci) && ci->tailcalls > 0) || !isLuacall(ci - 1))
        return NULL;
    ci--;
    // a function entered but not yet running (a call hook calling out) made no call
    const int pc = currentpc(ci);
    if (pc < 0)
        return NULL;
    const Instruction i = ci_func(ci)->l.p->code[pc];
    // Other instructions can also enter a function, for example through a metamethod, and their A
    // register does not hold the function called.
    if (GET_OPCODE(i) == OP_CALL || GET_OPCODE(i) == OP_TAILCALL)
        return getobjname(ci, GETARG_A(i), name);
    return NULL;
}

// A function without a name at its call site is looked up among the globals.
const char* globalname(lua_State* L, const TObject* func)
{
    if (!ttistable(gt(L)))
        return NULL;
    Table* g = hvalue(gt(L));
    // Walks the hash part only, as string keys live there. If several globals hold the function,
    // the one in the highest node is reported.
    for (int i = sizenode(g) - 1; i >= 0; i--) {
        Node* n = gnode(g, i);
        if (ttisstring(gkey(n)) && luaO_rawequalObj(gval(n), func))
            return svalue(gkey(n));
    }
    return NULL;
}

// Compares addresses, not values: an operand may also be a constant or sit in a table, and then it
// has no register. The pointer subtraction in luaG_typeerror depends on this test.
bool isinstack(CallInfo* ci, const TObject* o)
{
    for (StkId p = ci->base; p < ci->top; p++)
        if (o == p)
            return true;
    return false;
}

// Pushes a second string with the position in front, which becomes the message on top. In a C
// function nothing is pushed, and the plain message stays on top.
void addinfo(lua_State* L, const char* msg)
{
    CallInfo* ci = L->ci;
    if (isLuacall(ci)) {
        char buff[LUA_IDSIZE];
        const int line = luaG_currentline(L, ci);
        const Proto* p = ci_func(ci)->l.p;
        luaO_chunkid(buff, p->source ? getstr(p->source) : "?", LUA_IDSIZE);
        luaO_pushfstring(L, "%s:%d: %s", buff, line, msg);
    }
}

}  // namespace

// With '>' the function is taken from the stack and ar->i_ci is not read; otherwise ar must come
// from lua_getstack. An unknown option makes the result 0, but the remaining options are still
// filled in.
int lua_getinfo(lua_State* L, const char* what, lua_Debug* ar)
{
    StkId f;
    CallInfo* ci = NULL;
    TObject func;
    if (*what == '>') {
        f = L->top - 1;
        if (!ttisfunction(f))
            luaG_runerror(L, "value for `lua_getinfo' is not a function");
        // Copied out because the slot lies above the top after the pop, where a later push could
        // overwrite it.
        func = *f;
        f = &func;
        what++;
        L->top--;
    } else if (ar->i_ci != 0) {
        ci = L->base_ci + ar->i_ci;
        // The function sits in the slot just below its frame's base.
        f = ci->base - 1;
    } else {  // a tail call lost this level: its function is unknown
        info_tailcall(ar);
        if (strchr(what, 'f'))
            luaA_pushobject(L, &luaO_nilobject);
        return 1;
    }
    int status = 1;
    for (const char* option = what; *option; option++) {
        switch (*option) {
        case 'S':
            funcinfo(ar, f);
            break;
        case 'l':
            ar->currentline = ci ? luaG_currentline(L, ci) : -1;
            break;
        case 'u':
            ar->nups = clvalue(f)->c.nupvalues;
            break;
        case 'n': {
            const char* name = NULL;
            ar->namewhat = ci ? getfuncname(ci, &name) : NULL;
            ar->name = name;
            // Reached for a function without a frame as well as for one whose call site gives no
            // name. An empty namewhat tells the caller that the globals had none either.
            if (ar->namewhat == NULL) {
                ar->name = globalname(L, f);
                ar->namewhat = ar->name ? "global" : "";
            }
            break;
        }
        case 'f':
            break;  // pushed last: the push may move the stack that f points into
        default:
            status = 0;  // invalid option
        }
    }
    if (strchr(what, 'f'))
        luaA_pushobject(L, f);
    return status;
}

void luaG_typeerror(lua_State* L, const TObject* o, const char* op)
{
    const char* name = NULL;
    const char* t = luaT_typenames[ttype(o)];
    // Only a value in a register of the current frame can be traced to a variable; for others the
    // message gives the type alone.
    const char* kind = isinstack(L->ci, o) ? getobjname(L->ci, static_cast<int>(o - L->base), &name) : NULL;
    if (kind)
        luaG_runerror(L, "attempt to %s %s `%s' (a %s value)", op, kind, name, t);
    else
        luaG_runerror(L, "attempt to %s a %s value", op, t);
}

void luaG_concaterror(lua_State* L, StkId p1, StkId p2)
{
    // Strings and numbers can be concatenated, so if the first operand is one of them, the second
    // is to blame.
    if (ttisstring(p1) || ttisnumber(p1))
        p1 = p2;
    luaG_typeerror(L, p1, "concatenate");
}

void luaG_aritherror(lua_State* L, const TObject* p1, const TObject* p2)
{
    TObject temp;
    if (luaV_tonumber(p1, &temp) == NULL)
        p2 = p1;  // the first operand is wrong
    luaG_typeerror(L, p2, "perform arithmetic on");
}

int luaG_ordererror(lua_State* L, const TObject* p1, const TObject* p2)
{
    const char* t1 = luaT_typenames[ttype(p1)];
    const char* t2 = luaT_typenames[ttype(p2)];
    // Compares the names rather than the type tags, so the message never reads as comparing a type
    // with itself.
    if (strcmp(t1, t2) == 0)
        luaG_runerror(L, "attempt to compare two %s values", t1);
    else
        luaG_runerror(L, "attempt to compare %s with %s", t1, t2);
}

void luaG_errormsg(lua_State* L)
{
    if (L->errfunc != 0) {
        // The handler is kept as an offset from the stack base, because the stack can move when it
        // grows; 0 means no handler.
        StkId errfunc = restorestack(L, L->errfunc);
        if (!ttisfunction(errfunc))
            luaD_throw(L, LUA_ERRERR);
        // Makes room for the handler below its argument. With the message in slot 5 and top at 6,
        // the message goes to 6, the handler to 5 and top to 7. The call at slot 5 then leaves its
        // single result there as the new message.
        setobjs2s(L->top, L->top - 1);
        setobjs2s(L->top - 1, errfunc);
        incr_top(L);
        luaD_call(L, L->top - 2, 1);
    }
    luaD_throw(L, LUA_ERRRUN);
}

// Does not return: it always ends in a throw, so callers need no code after it for the failed
// case.
void luaG_runerror(lua_State* L, const char* fmt, ...)
{
    va_list argp;
    va_start(argp, fmt);
    const char* msg = luaO_pushvfstring(L, fmt, argp);
    va_end(argp);
    addinfo(L, msg);
    luaG_errormsg(L);
}

// The verifier: every operand of every instruction must address the
// function's own registers, constants, upvalues and nested prototypes, and
// every jump must land inside the code.
int luaG_checkcode(const Proto* pt)
{
    const int n = pt->sizecode;
    const int maxstack = pt->maxstacksize;
    if (n <= 0 || pt->code == NULL)
        return 0;
    // Registers must stay below MAXSTACK, where constant operands begin. A vararg function needs
    // one register more than its parameters.
    if (maxstack > MAXSTACK || pt->numparams + (pt->is_vararg ? 1 : 0) > maxstack)
        return 0;
    // Line and upvalue names may be missing altogether, but a partial table would be read past its
    // end.
    if (pt->sizelineinfo != 0 && pt->sizelineinfo != n)
        return 0;
    if (pt->sizeupvalues != 0 && pt->sizeupvalues != pt->nups)
        return 0;
    // Keeps execution from running off the end, and lets the CALL case read the next instruction
    // without a bounds test.
    if (GET_OPCODE(pt->code[n - 1]) != OP_RETURN)
        return 0;
    auto reg = [&](int r) { return r >= 0 && r < maxstack; };
    auto rk = [&](int x) { return x < MAXSTACK ? reg(x) : x - MAXSTACK < pt->sizek; };
    auto target = [&](int pc, int offset) {
        // Offsets count from the following instruction: at pc 4, -5 leads to 0 and is accepted,
        // while -6 leads to -1 and is refused.
        const int dest = pc + 1 + offset;
        return dest >= 0 && dest < n;
    };
    for (int pc = 0; pc < n; pc++) {
        const Instruction i = pt->code[pc];
        const int op = GET_OPCODE(i);
        const int a = GETARG_A(i), b = GETARG_B(i), c = GETARG_C(i);
        const int bx = GETARG_Bx(i), sbx = GETARG_sBx(i);
        bool ok;
        bool jumpfollows = false;
        switch (op) {
        case OP_MOVE:
        case OP_UNM:
        case OP_NOT:
            ok = reg(a) && reg(b);
            break;
        case OP_LOADK:
            ok = reg(a) && bx < pt->sizek;
            break;
        case OP_LOADBOOL:
            // A nonzero C skips the next instruction, so the one after it must exist.
            ok = reg(a) && (c == 0 || pc + 2 < n);
            break;
        case OP_LOADNIL:
            ok = reg(a) && reg(b);
            break;
        case OP_GETUPVAL:
        case OP_SETUPVAL:
            ok = reg(a) && b < pt->nups;
            break;
        case OP_GETGLOBAL:
        case OP_SETGLOBAL:
            ok = reg(a) && bx < pt->sizek && ttisstring(&pt->k[bx]);
            break;
        case OP_GETTABLE:
            ok = reg(a) && reg(b) && rk(c);
            break;
        case OP_SETTABLE:
            ok = reg(a) && rk(b) && rk(c);
            break;
        case OP_NEWTABLE:
            ok = reg(a);
            break;
        case OP_SELF:
            // Two registers are written, and testing the higher one covers both.
            ok = reg(a + 1) && reg(b) && rk(c);
            break;
        case OP_ADD:
        case OP_SUB:
        case OP_MUL:
        case OP_DIV:
        case OP_BAND:
        case OP_BOR:
        case OP_SHL:
        case OP_SHR:
        case OP_POW:
            ok = reg(a) && rk(b) && rk(c);
            break;
        case OP_CONCAT:
            // Joins the registers from b to c, so there must be at least two, and testing c covers
            // them all.
            ok = reg(a) && b < c && reg(c);
            break;
        case OP_JMP:
            ok = target(pc, sbx);
            break;
        case OP_EQ:
        case OP_LT:
        case OP_LE:
            ok = rk(b) && rk(c);
            jumpfollows = true;
            break;
        case OP_TEST:
            ok = reg(a) && reg(b);
            jumpfollows = true;
            break;
        case OP_CALL:
            // B counts the function and its arguments, C the results plus one. With maxstack 4 and
            // a 1, b 3 uses registers 1 to 3 and passes, while b 4 fails.
            ok = reg(a) && (b == 0 || a + b - 1 < maxstack) && (c < 2 || a + c - 2 < maxstack);
            if (ok && c == 0) {  // open results: the next instruction must take them
                const Instruction next = pt->code[pc + 1];
                const int nop = GET_OPCODE(next);
                ok = (((nop == OP_CALL || nop == OP_TAILCALL || nop == OP_RETURN) && GETARG_B(next) == 0) ||
                      nop == OP_SETLISTO) &&
                     GETARG_A(next) <= a;
            }
            break;
        case OP_TAILCALL:
            ok = reg(a) && (b == 0 || a + b - 1 < maxstack);
            break;
        case OP_RETURN:
            // Here a may equal maxstack, since a return without values reads no register.
            ok = a <= maxstack && (b == 0 || a + b - 1 <= maxstack);
            break;
        case OP_FORLOOP:
            ok = reg(a + 2) && target(pc, sbx);
            break;
        case OP_TFORLOOP:
            ok = reg(a + c + 5);
            jumpfollows = true;
            break;
        case OP_TFORPREP:
            ok = reg(a + 1) && target(pc, sbx);
            break;
        case OP_SETLIST:
            // The low bits of bx plus one give the number of items, which lie in the registers
            // right after the table.
            ok = reg(a) && reg(a + (bx & (LFIELDS_PER_FLUSH - 1)) + 1);
            break;
        case OP_SETLISTO:
            ok = reg(a);
            break;
        case OP_CLOSE:
            ok = a <= maxstack;
            break;
        case OP_CLOSURE: {
            ok = reg(a) && bx < pt->sizep && pt->p[bx] != NULL;
            if (!ok)
                break;
            const int nup = pt->p[bx]->nups;
            if (pc + nup >= n)
                return 0;
            for (int j = 1; j <= nup; j++) {
                const Instruction u = pt->code[pc + j];
                const int uop = GET_OPCODE(u);
                // Register 0 must exist, so that the entry's operands also hold if it is read as
                // an ordinary instruction.
                if (GETARG_A(u) != 0 || !reg(0))
                    return 0;
                if (uop == OP_GETUPVAL) {
                    if (GETARG_B(u) >= pt->nups)
                        return 0;
                } else if (uop == OP_MOVE) {
                    if (!reg(GETARG_B(u)))
                        return 0;
                } else {
                    return 0;
                }
            }
            // The loop's own pc++ then moves past the last upvalue entry.
            pc += nup;
            break;
        }
        default:
            ok = false;  // unknown opcode
        }
        if (!ok)
            return 0;
        // A test either takes the jump stored after it or skips it, so that place must hold a JMP.
        if (jumpfollows && (pc + 1 >= n || GET_OPCODE(pt->code[pc + 1]) != OP_JMP))
            return 0;
    }
    return 1;
}
