/*
 * Compiles source text to bytecode in one pass by recursive descent, then copies the result into
 * objects of a Lua state. The grammar routines share one LexState: ls->t holds the current token
 * and ls->fs the function being compiled, into which the luaK_ calls emit code. Expressions travel
 * as an expdesc, which puts off the choice of register until the consumer is known. Functions and
 * blocks are chained through fs->prev and bl->previous, along which names and jumps are resolved.
 * luaY_parser runs luaY_compile to the end before toProto touches the state's prototypes.
 */
#include "lua/lparser.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "lua/lcode.h"
#include "lua/ldo.h"
#include "lua/lfunc.h"
#include "lua/lmem.h"
#include "lua/lobject.h"
#include "lua/lstate.h"
#include "lua/lstring.h"

namespace {

// ---- helpers on tokens --------------------------------------------------

void next(LexState* ls) { luaX_next(ls); }

[[noreturn]] void errorExpected(LexState* ls, int token)
{
    luaX_syntaxerror(ls, "`" + luaX_token2str(token) + "' expected");
}

// A mismatch consumes nothing, so callers can try one optional token after another.
bool testnext(LexState* ls, int c)
{
    if (ls->t.token != c)
        return false;
    next(ls);
    return true;
}

void check(LexState* ls, int c)
{
    if (ls->t.token != c)
        errorExpected(ls, c);
}

void checknext(LexState* ls, int c)
{
    check(ls, c);
    next(ls);
}

void checkCondition(LexState* ls, bool ok, const char* msg)
{
    if (!ok)
        luaX_syntaxerror(ls, msg);
}

void checkMatch(LexState* ls, int what, int who, int where)
{
    if (testnext(ls, what))
        return;
    // With the opener on the current line the short message is enough; otherwise the message names
    // the opener and its line, since the missing token may belong far above.
    if (where == ls->linenumber)
        errorExpected(ls, what);
    luaX_syntaxerror(ls, "`" + luaX_token2str(what) + "' expected (to close `" + luaX_token2str(who) + "' at line " +
                             std::to_string(where) + ")");
}

const std::string* strCheckname(LexState* ls)
{
    checkCondition(ls, ls->t.token == TK_NAME, "<name> expected");
    // Taken before next replaces the current token.
    const std::string* name = ls->t.seminfo.ts;
    next(ls);
    return name;
}

void initExp(expdesc* e, expkind k, int info)
{
    e->k = k;
    e->info = info;
    // Both jump lists start empty. Leftover values would later be patched as if they were jumps of
    // this expression.
    e->t = e->f = NO_JUMP;
}

void codestring(LexState* ls, expdesc* e, const std::string* s) { initExp(e, VK, luaK_stringK(ls->fs, s)); }

void checkname(LexState* ls, expdesc* e) { codestring(ls, e, strCheckname(ls)); }

// Tokens that end a chunk. The chunk leaves them unread, and whoever opened the block checks that
// it got the right one.
bool blockFollow(int token)
{
    switch (token) {
    case TK_ELSE:
    case TK_ELSEIF:
    case TK_END:
    case TK_UNTIL:
    case TK_EOS:
        return true;
    default:
        return false;
    }
}

// Counts syntactic nesting so that deeply nested source fails cleanly
// instead of exhausting the native stack.
struct SyntaxLevel {
    LexState* ls;
    explicit SyntaxLevel(LexState* l) : ls(l)
    {
        if (++ls->nestlevel > MAXSYNTAXLEVELS)
            luaX_syntaxerror(ls, "too many syntax levels");
    }
    ~SyntaxLevel() { ls->nestlevel--; }
};

// ---- variables ----------------------------------------------------------

CompiledFunction::LocalVariable& getlocvar(FuncState* fs, int i) { return fs->f->locvars[fs->actvar[i]]; }

// Declares a variable for slot nactvar + n without making it active. Until adjustLocalVars runs,
// searchVar doesn't find it, so in `local x = x' the right side means an outer x. Several names
// declared together pass n = 0, 1, 2 to get consecutive slots.
void newLocalVar(LexState* ls, const std::string* name, int n)
{
    FuncState* fs = ls->fs;
    luaX_checklimit(ls, fs->nactvar + n + 1, MAXVARS, "local variables");
    fs->f->locvars.push_back({*name, 0, 0});
    // actvar maps the slot of a variable to its debug record. Records stay in locvars after the
    // variable's scope ends, so the two indexes drift apart.
    fs->actvar[fs->nactvar + n] = int(fs->f->locvars.size()) - 1;
}

void newLocalVarStr(LexState* ls, const char* name, int n) { newLocalVar(ls, ls->intern(name), n); }

// Activates the last nvars declared variables from the current pc on. A variable's slot is also
// its register, so the values must be laid out in the order of declaration.
void adjustLocalVars(LexState* ls, int nvars)
{
    FuncState* fs = ls->fs;
    fs->nactvar += nvars;
    for (int i = nvars; i > 0; i--)
        getlocvar(fs, fs->nactvar - i).startpc = fs->pc;
}

void removeVars(LexState* ls, int tolevel)
{
    FuncState* fs = ls->fs;
    while (fs->nactvar > tolevel)
        getlocvar(fs, --fs->nactvar).endpc = fs->pc;
}

// Gives a captured variable one slot per function, however often it is used. Kind and info
// identify it: VLOCAL with a register of the enclosing function, or VUPVAL with an index among
// that function's own upvalues.
int indexUpvalue(FuncState* fs, const std::string* name, const expdesc* v)
{
    CompiledFunction* f = fs->f;
    for (int i = 0; i < f->nups; i++) {
        if (fs->upvalues[i].k == v->k && fs->upvalues[i].info == v->info)
            return i;
    }
    luaX_checklimit(fs->ls, f->nups + 1, MAXUPVALUES, "upvalues");
    f->upvalues.push_back(*name);
    fs->upvalues[f->nups] = *v;
    return f->nups++;
}

int searchVar(FuncState* fs, const std::string* name)
{
    // Runs from the newest variable back, so an inner declaration hides an outer one of the same
    // name.
    for (int i = fs->nactvar - 1; i >= 0; i--) {
        if (getlocvar(fs, i).name == *name)
            return i;
    }
    return -1;
}

// Marks the block that declares local `level' as holding an upvalue.
void markUpval(FuncState* fs, int level)
{
    // Skips the blocks opened after the variable was declared: for level 2 and blocks begun with 3
    // and 1 active variables, the second is marked. A variable outside any block marks nothing.
    // leaveBlock turns the mark into a CLOSE.
    BlockCnt* bl = fs->bl;
    while (bl && bl->nactvar > level)
        bl = bl->previous;
    if (bl)
        bl->upval = true;
}

// Looks a name up function by function, going outward; `base' is true just for the function that
// uses it. When an outer function owns the variable, the way back adds an upvalue to each function
// in between, so that every closure can hand it to the next. A search that runs out of functions
// makes the name a global.
void singleVarAux(FuncState* fs, const std::string* name, expdesc* var, bool base)
{
    if (fs == nullptr) {
        initExp(var, VGLOBAL, NO_REG);
        return;
    }
    const int v = searchVar(fs, name);
    if (v >= 0) {
        initExp(var, VLOCAL, v);
        // `arg' comes right after the parameters; only a function naming it builds it
        if (fs->f->is_vararg && v == fs->f->numparams)
            fs->f->needsarg = true;
        if (!base)
            markUpval(fs, v);  // used by an inner function
        return;
    }
    singleVarAux(fs->prev, name, var, false);
    if (var->k == VGLOBAL) {
        // The functions in between emit no access to a global, so they don't need its name as a
        // constant.
        if (base)
            var->info = luaK_stringK(fs, name);
    } else {
        // indexUpvalue compares the variable as the enclosing function sees it, so the kind may
        // change to VUPVAL only afterwards.
        var->info = indexUpvalue(fs, name, var);
        var->k = VUPVAL;
    }
}

void singleVar(LexState* ls, expdesc* var) { singleVarAux(ls->fs, strCheckname(ls), var, true); }

// Brings nexps values to nvars registers. The last expression is still open in e, the ones before
// it are already in consecutive registers.
void adjustAssign(LexState* ls, int nvars, int nexps, expdesc* e)
{
    FuncState* fs = ls->fs;
    int extra = nvars - nexps;
    if (e->k == VCALL) {
        // For `local a, b, c = f()' extra becomes 3 - 1 + 1 = 3: the call returns three values,
        // and two registers are added to the one it already holds. For `local a = g(), f()' extra
        // is 0 and the last call returns nothing.
        extra++;  // the call itself supplies values
        if (extra < 0)
            extra = 0;
        luaK_setcallreturns(fs, e, extra);
        if (extra > 1)
            luaK_reserveregs(fs, extra - 1);
    } else {
        // `local a, b' arrives as VVOID with no expressions: there is nothing to place, and both
        // registers are filled with nil.
        if (e->k != VVOID)
            luaK_exp2nextreg(fs, e);
        if (extra > 0) {
            const int reg = fs->freereg;
            luaK_reserveregs(fs, extra);
            luaK_nil(fs, reg, extra);
        }
    }
}

// ---- functions and blocks -----------------------------------------------

void enterBlock(FuncState* fs, BlockCnt* bl, bool isbreakable)
{
    // The record belongs to the caller's stack frame and stays linked until leaveBlock, so the two
    // calls must be paired within one routine. nactvar remembers which variables existed before
    // the block.
    bl->breaklist = NO_JUMP;
    bl->continuelist = NO_JUMP;
    bl->isbreakable = isbreakable;
    bl->nactvar = fs->nactvar;
    bl->upval = false;
    bl->previous = fs->bl;
    fs->bl = bl;
}

void leaveBlock(FuncState* fs)
{
    BlockCnt* bl = fs->bl;
    fs->bl = bl->previous;
    // The CLOSE is emitted before the break jumps are patched, so they land behind it;
    // loopjumpstat emits a CLOSE of its own where needed. The continue list isn't handled here:
    // each loop statement patches it to its own test or step.
    removeVars(fs->ls, bl->nactvar);
    if (bl->upval)
        luaK_codeABC(fs, OP_CLOSE, bl->nactvar, 0, 0);
    fs->freereg = fs->nactvar;
    luaK_patchtohere(fs, bl->breaklist);
}

void openFunc(LexState* ls, FuncState* fs, CompiledFunction* f)
{
    // The function is borrowed: the caller keeps ownership and must keep both objects alive while
    // ls->fs points here.
    fs->f = f;
    fs->prev = ls->fs;
    fs->ls = ls;
    ls->fs = fs;
    f->source = ls->source;
}

void closeFunc(LexState* ls)
{
    FuncState* fs = ls->fs;
    removeVars(ls, 0);
    // B = 1 returns no values. This is emitted even after an explicit return, so that jumps to the
    // end of the code have an instruction to land on.
    luaK_codeABC(fs, OP_RETURN, 0, 1, 0);  // final return
    fs->f->nups = int(fs->f->upvalues.size());
    ls->fs = fs->prev;
}

// Must run after closeFunc, when ls->fs is the enclosing function again, because the CLOSURE and
// its upvalue entries go into that function's code.
void pushClosure(LexState* ls, FuncState* func, std::unique_ptr<CompiledFunction> f, expdesc* v)
{
    FuncState* fs = ls->fs;
    if (int(fs->f->p.size()) >= MAXARG_Bx)
        luaX_syntaxerror(ls, "constant table overflow");
    // Read before the move below leaves f empty.
    const int nups = f->nups;
    fs->f->p.push_back(std::move(f));
    // The target register is still open, hence VRELOCABLE. The upvalue entries have to follow at
    // once and in order, one for each upvalue: a register for a local of this function, an index
    // for one of its own upvalues.
    initExp(v, VRELOCABLE, luaK_codeABx(fs, OP_CLOSURE, 0, int(fs->f->p.size()) - 1));
    for (int i = 0; i < nups; i++) {
        const OpCode o = func->upvalues[i].k == VLOCAL ? OP_MOVE : OP_GETUPVAL;
        luaK_codeABC(fs, o, 0, func->upvalues[i].info, 0);
    }
}

// ---- grammar ------------------------------------------------------------

void chunk(LexState* ls);
void expr(LexState* ls, expdesc* v);
void body(LexState* ls, expdesc* e, bool needself, int line);

void field(LexState* ls, expdesc* v)
{
    // field -> ['.' | ':'] NAME
    FuncState* fs = ls->fs;
    expdesc key;
    // The table must be in a register before it can be indexed. Used for both `.' and `:', which
    // the caller tells apart.
    luaK_exp2anyreg(fs, v);
    next(ls);  // skip the dot or colon
    checkname(ls, &key);
    luaK_indexed(fs, v, &key);
}

void yindex(LexState* ls, expdesc* v)
{
    // index -> '[' expr ']'
    next(ls);
    expr(ls, v);
    luaK_exp2val(ls->fs, v);
    checknext(ls, ']');
}

// State of one constructor. The newest list item waits in v, outside any register, until the next
// field or the closing brace: a call may deliver all its results only when it comes last, and that
// isn't known sooner.
struct ConsControl {
    expdesc v;        // last list item read
    expdesc* t;       // table descriptor
    int nh = 0;       // record items
    int na = 0;       // list items
    int tostore = 0;  // list items waiting for a SETLIST
};

void recfield(LexState* ls, ConsControl* cc)
{
    // recfield -> (NAME | '[' exp ']') = exp
    FuncState* fs = ls->fs;
    const int reg = fs->freereg;
    expdesc key, val;
    if (ls->t.token == TK_NAME) {
        luaX_checklimit(ls, cc->nh, INT_MAX - 2, "items in a constructor");
        checkname(ls, &key);
    } else {
        yindex(ls, &key);
    }
    cc->nh++;
    checknext(ls, '=');
    // Settled before the value is parsed, so the key is evaluated first and its register isn't
    // reused by the value.
    const int rkkey = luaK_exp2RK(fs, &key);
    expr(ls, &val);
    luaK_codeABC(fs, OP_SETTABLE, cc->t->info, rkkey, luaK_exp2RK(fs, &val));
    fs->freereg = reg;  // free the registers of key and value
}

void closelistfield(FuncState* fs, ConsControl* cc)
{
    // Nothing waits before the first field or after a record field.
    if (cc->v.k == VVOID)
        return;
    luaK_exp2nextreg(fs, &cc->v);
    cc->v.k = VVOID;
    if (cc->tostore == LFIELDS_PER_FLUSH) {
        // When the 33rd item begins, na is 32 and Bx is 31: the base is 31 - 31 % 32 = 0 and the
        // count 31 % 32 + 1 = 32, so items 1 to 32 are stored. The registers above the table are
        // then free for the next group.
        luaK_codeABx(fs, OP_SETLIST, cc->t->info, cc->na - 1);
        cc->tostore = 0;
        fs->freereg = cc->t->info + 1;
    }
}

void lastlistfield(FuncState* fs, ConsControl* cc)
{
    // Zero without list items, and also when a full group was flushed just before a closing record
    // field.
    if (cc->tostore == 0)
        return;
    if (cc->v.k == VCALL) {
        // A call in last place keeps all its results, so SETLISTO takes the count from the stack
        // top.
        luaK_setcallreturns(fs, &cc->v, MULTRET);
        luaK_codeABx(fs, OP_SETLISTO, cc->t->info, cc->na - 1);
    } else {
        if (cc->v.k != VVOID)
            luaK_exp2nextreg(fs, &cc->v);
        // With 35 items the first 32 are already stored and Bx is 34: the base is 32 and the count
        // 34 % 32 + 1 = 3, for items 33 to 35.
        luaK_codeABx(fs, OP_SETLIST, cc->t->info, cc->na - 1);
    }
    fs->freereg = cc->t->info + 1;
}

void listfield(LexState* ls, ConsControl* cc)
{
    expr(ls, &cc->v);
    luaX_checklimit(ls, cc->na, MAXARG_Bx, "items in a constructor");
    cc->na++;
    cc->tostore++;
}

// A size hint after '&': a numeric literal, truncated toward zero.
int sizeHint(LexState* ls)
{
    if (ls->t.token != TK_NUMBER) {
        luaX_syntaxerror(ls, "size expected following & (line " + std::to_string(ls->linenumber) + ")");
    }
    const double r = ls->t.seminfo.r;
    next(ls);
    // Written as a negation so that NaN gives 0 too. The limit in the return comes before the
    // cast, as converting a double beyond the int range is undefined.
    if (!(r > 0))
        return 0;
    return r >= double(INT_MAX) ? INT_MAX : int(r);
}

void constructor(LexState* ls, expdesc* t)
{
    // constructor -> '{' [ '&' hash [ '&' array ] [ fieldsep ] ] [ fieldlist ] '}'
    FuncState* fs = ls->fs;
    const int line = ls->linenumber;
    // Emitted with empty sizes, because the items are counted only while they are parsed; pc is
    // kept to fill them in at the end.
    const int pc = luaK_codeABC(fs, OP_NEWTABLE, 0, 0, 0);
    ConsControl cc;
    cc.t = t;
    initExp(t, VRELOCABLE, pc);
    initExp(&cc.v, VVOID, 0);
    luaK_exp2nextreg(fs, t);  // the table sits at the stack top while it fills
    checknext(ls, '{');
    int hashHint = 0;
    int arrayHint = 0;
    if (testnext(ls, '&')) {
        hashHint = sizeHint(ls);
        if (testnext(ls, '&'))
            arrayHint = sizeHint(ls);
        testnext(ls, ',');  // the hints may be set off like a field
    }
    do {
        testnext(ls, ';');  // a separator may open the list
        // Allows both an empty constructor and a separator before the closing brace.
        if (ls->t.token == '}')
            break;
        closelistfield(fs, &cc);
        switch (ls->t.token) {
        case TK_NAME:
            // `x = 1' is a record field but a lone `x' a list item. One token of lookahead
            // decides, with the name still unread.
            luaX_lookahead(ls);
            if (ls->lookahead.token != '=') {
                listfield(ls, &cc);
            } else {
                recfield(ls, &cc);
            }
            break;
        case '[':
            recfield(ls, &cc);
            break;
        default:
            listfield(ls, &cc);
            break;
        }
    } while (testnext(ls, ',') || testnext(ls, ';'));
    checkMatch(ls, '}', '{', line);
    lastlistfield(fs, &cc);
    const int arraySize = std::max(cc.na, arrayHint);
    const int hashSize = std::max(cc.nh, hashHint);
    // The reference is taken only now, since emitting code can grow the vector and would leave it
    // dangling.
    Instruction& newtable = fs->f->code[pc];
    // A size hint rounded up: 17 items are halved to 9 and then 5 with exponent 2, encoded as 21
    // and read back as 5 * 4 = 20.
    if (arraySize > 0)
        SETARG_B(newtable, luaP_int2fb(unsigned(arraySize)));
    SETARG_C(newtable, luaO_log2(unsigned(hashSize)) + 1);  // 0 for no hash part
}

void parlist(LexState* ls)
{
    // parlist -> [ param { ',' param } ]
    FuncState* fs = ls->fs;
    int nparams = 0;
    bool dots = false;
    if (ls->t.token != ')') {
        do {
            switch (ls->t.token) {
            case TK_DOTS:
                next(ls);
                dots = true;
                break;
            case TK_NAME:
                newLocalVar(ls, strCheckname(ls), nparams++);
                break;
            default:
                luaX_syntaxerror(ls, "<name> or `...' expected");
            }
        } while (!dots && testnext(ls, ','));
    }
    adjustLocalVars(ls, nparams);
    luaX_checklimit(ls, fs->nactvar, MAXPARAMS, "parameters");
    // nactvar also counts a `self' that body activated before the list.
    fs->f->numparams = fs->nactvar;
    fs->f->is_vararg = dots;
    if (dots) {  // the extra arguments arrive in the table `arg'
        // `arg' takes the slot with index numparams; singleVarAux recognises it by exactly that
        // index.
        newLocalVarStr(ls, "arg", 0);
        adjustLocalVars(ls, 1);
    }
    // Covers `self' and `arg' as well, which were activated without reserving registers for them.
    luaK_reserveregs(fs, fs->nactvar);
}

// Compiles a function body in its own FuncState, which is current between openFunc and closeFunc,
// and then emits the closure in the enclosing function. newFs has to outlive closeFunc, because
// pushClosure still reads its upvalue descriptions.
void body(LexState* ls, expdesc* e, bool needself, int line)
{
    // body -> '(' parlist ')' chunk END
    auto f = std::make_unique<CompiledFunction>();
    FuncState newFs;
    openFunc(ls, &newFs, f.get());
    f->lineDefined = line;
    checknext(ls, '(');
    if (needself) {
        newLocalVarStr(ls, "self", 0);
        adjustLocalVars(ls, 1);
    }
    parlist(ls);
    checknext(ls, ')');
    chunk(ls);
    checkMatch(ls, TK_END, TK_FUNCTION, line);
    closeFunc(ls);
    pushClosure(ls, &newFs, std::move(f), e);
}

// All expressions but the last end up in consecutive registers. The last stays open in v, so that
// the caller can decide how many results a call in that place delivers. The returned count is at
// least 1.
int explist1(LexState* ls, expdesc* v)
{
    // explist1 -> expr { ',' expr }
    int n = 1;
    expr(ls, v);
    while (testnext(ls, ',')) {
        luaK_exp2nextreg(ls->fs, v);
        expr(ls, v);
        n++;
    }
    return n;
}

// Expects the function in register f->info with nothing in use above it but a possible object from
// luaK_self, as the arguments must follow directly.
void funcargs(LexState* ls, expdesc* f)
{
    FuncState* fs = ls->fs;
    expdesc args;
    const int line = ls->linenumber;
    switch (ls->t.token) {
    case '(':
        // A `(' on a new line could equally start the next statement, so it is refused rather than
        // guessed.
        if (line != ls->lastline)
            luaX_syntaxerror(ls, "ambiguous syntax (function call x new statement)");
        next(ls);
        if (ls->t.token == ')') {
            args.k = VVOID;
        } else {
            explist1(ls, &args);
            luaK_setcallreturns(fs, &args, MULTRET);
        }
        checkMatch(ls, ')', '(', line);
        break;
    case '{':
        constructor(ls, &args);
        break;
    case TK_STRING:
        codestring(ls, &args, ls->t.seminfo.ts);
        next(ls);
        break;
    default:
        luaX_syntaxerror(ls, "function arguments expected");
    }
    const int base = f->info;  // the function's register
    int nparams;
    if (args.k == VCALL) {
        nparams = MULTRET;  // open call: arguments up to the top
    } else {
        if (args.k != VVOID)
            luaK_exp2nextreg(fs, &args);
        // For `f(a, b)' with f in register 3 the arguments are in 4 and 5 and freereg is 6, giving
        // 6 - 4 = 2. In a method call the object in the register after the function is counted the
        // same way.
        nparams = fs->freereg - (base + 1);
    }
    // B is the argument count plus one, which makes 0 of MULTRET. C = 2 asks for one result;
    // luaK_setcallreturns can still change that, which is why f becomes VCALL.
    initExp(f, VCALL, luaK_codeABC(fs, OP_CALL, base, nparams + 1, 2));
    // Charges the call to the line where its arguments begin, not to the last line read.
    luaK_fixline(fs, line);
    fs->freereg = base + 1;  // the call leaves one result unless told otherwise
}

void prefixexp(LexState* ls, expdesc* v)
{
    // prefixexp -> NAME | '(' expr ')'
    switch (ls->t.token) {
    case '(': {
        const int line = ls->linenumber;
        next(ls);
        expr(ls, v);
        checkMatch(ls, ')', '(', line);
        // Parentheses turn a variable or call into a plain value: `(f())' delivers one result, and
        // `(x)' can't be assigned to.
        luaK_dischargevars(ls->fs, v);
        return;
    }
    case TK_NAME:
        singleVar(ls, v);
        return;
    default:
        luaX_syntaxerror(ls, "unexpected symbol");
    }
}

void primaryexp(LexState* ls, expdesc* v)
{
    // primaryexp -> prefixexp { '.' NAME | '[' exp ']' | ':' NAME funcargs | funcargs }
    FuncState* fs = ls->fs;
    prefixexp(ls, v);
    // Each suffix replaces v with the description of the result so far, so `a.b[c]:d(e)' is built
    // from left to right.
    for (;;) {
        switch (ls->t.token) {
        case '.':
            field(ls, v);
            break;
        case '[': {
            expdesc key;
            // Loads the table before the key is parsed, so that code of the key runs after it.
            luaK_exp2anyreg(fs, v);
            yindex(ls, &key);
            luaK_indexed(fs, v, &key);
            break;
        }
        case ':': {
            expdesc key;
            next(ls);
            checkname(ls, &key);
            luaK_self(fs, v, &key);
            funcargs(ls, v);
            break;
        }
        case '(':
        case TK_STRING:
        case TK_WSTRING:  // not valid arguments: funcargs reports it
        case '{':
            // Puts the function in the top register, directly below the arguments funcargs will
            // place.
            luaK_exp2nextreg(fs, v);
            funcargs(ls, v);
            break;
        default:
            return;
        }
    }
}

// Literals emit no code here. They stay descriptions, so the consumer can use a constant operand
// where the instruction allows one.
void simpleexp(LexState* ls, expdesc* v)
{
    // simpleexp -> NUMBER | STRING | WSTRING | NIL | TRUE | FALSE | constructor
    //            | FUNCTION body | primaryexp
    switch (ls->t.token) {
    case TK_NUMBER:
        initExp(v, VK, luaK_numberK(ls->fs, ls->t.seminfo.r));
        next(ls);
        return;
    case TK_STRING:
        codestring(ls, v, ls->t.seminfo.ts);
        next(ls);
        return;
    case TK_WSTRING:
        initExp(v, VK, luaK_wstringK(ls->fs, ls->t.seminfo.ws));
        next(ls);
        return;
    case TK_NIL:
        initExp(v, VNIL, 0);
        next(ls);
        return;
    case TK_TRUE:
        initExp(v, VTRUE, 0);
        next(ls);
        return;
    case TK_FALSE:
        initExp(v, VFALSE, 0);
        next(ls);
        return;
    case '{':
        constructor(ls, v);
        return;
    case TK_FUNCTION:
        next(ls);
        body(ls, v, false, ls->linenumber);
        return;
    default:
        primaryexp(ls, v);
        return;
    }
}

UnOpr getunopr(int op)
{
    switch (op) {
    case TK_NOT:
        return OPR_NOT;
    case '-':
        return OPR_MINUS;
    default:
        return OPR_NOUNOPR;
    }
}

BinOpr getbinopr(int op)
{
    switch (op) {
    case '+':
        return OPR_ADD;
    case '-':
        return OPR_SUB;
    case '*':
        return OPR_MULT;
    case '/':
        return OPR_DIV;
    case '&':
        return OPR_BAND;
    case '|':
        return OPR_BOR;
    case TK_SHL:
        return OPR_SHL;
    case TK_SHR:
        return OPR_SHR;
    case '^':
        return OPR_POW;
    case TK_CONCAT:
        return OPR_CONCAT;
    case TK_NE:
        return OPR_NE;
    case TK_EQ:
        return OPR_EQ;
    case '<':
        return OPR_LT;
    case TK_LE:
        return OPR_LE;
    case '>':
        return OPR_GT;
    case TK_GE:
        return OPR_GE;
    case TK_AND:
        return OPR_AND;
    case TK_OR:
        return OPR_OR;
    default:
        return OPR_NOBINOPR;
    }
}

// Indexed by BinOpr, so the rows must keep the order of that enumeration. With equal priorities `a
// - b - c' stops its right operand at the second minus, since 6 isn't above 6, and groups to the
// left. With 10 and 9 `2 ^ 3 ^ 2' continues on the right, since 10 is above 9.
const struct {
    int left;   // priority of the operator's left operand
    int right;  // priority of its right operand
} priority[] = {
    {6, 6},  {6, 6}, {7, 7}, {7, 7},                  // + - * /
    {8, 8},  {8, 8}, {8, 8}, {8, 8},                  // & | << >>
    {10, 9},                                          // ^ (right associative)
    {5, 4},                                           // .. (right associative)
    {3, 3},  {3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3},  // comparisons
    {2, 2},  {1, 1}                                   // and, or
};

// Lies between `^' and `*': `-x ^ 2' is -(x ^ 2), as 10 exceeds 8, while `-x * y' is (-x) * y, as
// 7 doesn't.
constexpr int UNARY_PRIORITY = 8;

// subexpr -> (simpleexp | unop subexpr) { binop subexpr }, where binop's
// left priority exceeds `limit'. Returns the first operator not taken.
BinOpr subexpr(LexState* ls, expdesc* v, int limit)
{
    SyntaxLevel level(ls);
    const UnOpr uop = getunopr(ls->t.token);
    if (uop != OPR_NOUNOPR) {
        next(ls);
        subexpr(ls, v, UNARY_PRIORITY);
        luaK_prefix(ls->fs, uop, v);
    } else {
        simpleexp(ls, v);
    }
    BinOpr op = getbinopr(ls->t.token);
    while (op != OPR_NOBINOPR && priority[op].left > limit) {
        expdesc v2;
        next(ls);
        // Has to run before the second operand is compiled: the first operand is fixed in place,
        // and `and' and `or' put the jump here that skips the second.
        luaK_infix(ls->fs, op, v);
        // The inner call stops at an operator too weak for it and returns it, so this loop carries
        // on with that one.
        const BinOpr nextop = subexpr(ls, &v2, priority[op].right);
        luaK_posfix(ls->fs, op, v, &v2);
        op = nextop;
    }
    return op;
}

// A limit below every priority in the table takes all operators.
void expr(LexState* ls, expdesc* v) { subexpr(ls, v, -1); }

// ---- statements ---------------------------------------------------------

void block(LexState* ls)
{
    // block -> chunk
    FuncState* fs = ls->fs;
    BlockCnt bl;
    // Not breakable, so `break' and `continue' look past this block for the loop around it.
    enterBlock(fs, &bl, false);
    chunk(ls);
    leaveBlock(fs);
}

// In a multiple assignment, a local assigned before it is used as table or
// key of an indexed target would change that target: use a copy instead.
void checkConflict(LexState* ls, std::vector<expdesc>& targets, const expdesc* v)
{
    FuncState* fs = ls->fs;
    // In `a[i], i = 1, 2' the stores run from last to first, so i would be 2 by the time a[i] is
    // stored. The old i is copied to this register and the target refers to the copy. One MOVE
    // serves all targets that conflict.
    const int extra = fs->freereg;
    bool conflict = false;
    for (expdesc& lh : targets) {
        if (lh.k != VINDEXED)
            continue;
        if (lh.info == v->info) {
            conflict = true;
            lh.info = extra;
        }
        // aux may also name a constant, but those operands start at MAXSTACK and so can't equal a
        // local's register.
        if (lh.aux == v->info) {
            conflict = true;
            lh.aux = extra;
        }
    }
    if (conflict) {
        luaK_codeABC(fs, OP_MOVE, fs->freereg, v->info, 0);
        luaK_reserveregs(fs, 1);
    }
}

void checkAssignable(LexState* ls, const expdesc* v)
{
    // The range test needs the assignable kinds to stay adjacent in expkind, from VLOCAL to
    // VINDEXED.
    checkCondition(ls, v->k >= VLOCAL && v->k <= VINDEXED, "syntax error");
}

void assignment(LexState* ls, expdesc* first)
{
    // assignment -> target { ',' target } '=' explist1
    FuncState* fs = ls->fs;
    std::vector<expdesc> targets;
    checkAssignable(ls, first);
    targets.push_back(*first);
    while (testnext(ls, ',')) {
        expdesc v;
        primaryexp(ls, &v);
        checkAssignable(ls, &v);
        if (v.k == VLOCAL)
            checkConflict(ls, targets, &v);
        targets.push_back(v);
    }
    checknext(ls, '=');
    const int nvars = int(targets.size());
    expdesc e;
    const int nexps = explist1(ls, &e);
    if (nexps != nvars) {
        adjustAssign(ls, nvars, nexps, &e);
        // For `a, b = 1, 2, 3' three registers are filled and one is dropped, so the new top holds
        // 2, the value for b.
        if (nexps > nvars)
            fs->freereg -= nexps - nvars;  // drop the extra values
        initExp(&e, VNONRELOC, fs->freereg - 1);
    } else {
        // With equal counts the last value is still open, so it can be stored without first being
        // placed on top.
        luaK_setcallreturns(fs, &e, 1);
    }
    luaK_storevar(fs, &targets.back(), &e);
    // The other values lie in consecutive registers, the last on top.
    for (int i = nvars - 2; i >= 0; i--) {
        // Relies on luaK_storevar freeing the register of the value just stored, which makes the
        // next value the top one.
        initExp(&e, VNONRELOC, fs->freereg - 1);
        luaK_storevar(fs, &targets[size_t(i)], &e);
    }
}

int cond(LexState* ls)
{
    // cond -> exp; returns the jumps taken when it is false
    expdesc v;
    expr(ls, &v);
    // Folds the two false constants into one kind before the jump is made.
    if (v.k == VNIL)
        v.k = VFALSE;
    luaK_goiftrue(ls->fs, &v);
    return v.f;
}

void whilestat(LexState* ls, int line)
{
    // whilestat -> WHILE cond DO block END
    // The condition is compiled first, then moved behind the body, so that
    // each iteration runs one conditional jump.
    FuncState* fs = ls->fs;
    CompiledFunction* f = fs->f;
    next(ls);
    // Enters the loop at its condition, which will stand behind the body; the target is patched
    // once the body is done.
    const int whileinit = luaK_jump(fs);
    const int expinit = luaK_getlabel(fs);
    expdesc v;
    expr(ls, &v);
    // Constants of this kind, numbers and strings, count as true, so `while 1 do' needs no test.
    if (v.k == VK)
        v.k = VTRUE;
    luaK_goiffalse(fs, &v);  // falls through when false: after the move, out
    // Jumps waiting for the next instruction would land on the first one of the body once the
    // condition is moved. They join the false list instead and are patched with it at the end.
    luaK_concat(fs, &v.f, fs->jpc);
    fs->jpc = NO_JUMP;
    const int sizeexp = fs->pc - expinit;
    if (sizeexp > MAXEXPWHILE)
        luaX_syntaxerror(ls, "`while' condition too complex");
    // Saves the condition with its line numbers, then cuts both arrays and pc back together so
    // that they stay in step. Jumps inside the condition are relative and survive the move.
    const std::vector<Instruction> expCode(f->code.begin() + expinit, f->code.end());
    const std::vector<int> expLines(f->lineinfo.begin() + expinit, f->lineinfo.end());
    f->code.resize(size_t(expinit));
    f->lineinfo.resize(size_t(expinit));
    fs->pc = expinit;
    BlockCnt bl;
    enterBlock(fs, &bl, true);
    checknext(ls, TK_DO);
    const int blockinit = luaK_getlabel(fs);
    block(ls);
    luaK_patchtohere(fs, whileinit);
    luaK_patchtohere(fs, bl.continuelist);  // `continue' tests the condition again
    bl.continuelist = NO_JUMP;
    // The list heads are absolute positions and must follow the move. If the condition began at 5
    // and the body took 10 instructions, it now begins at 15, and a jump at 7 is found at 17.
    // NO_JUMP is a marker and must not be shifted.
    const int shift = fs->pc - expinit;
    if (v.t != NO_JUMP)
        v.t += shift;
    if (v.f != NO_JUMP)
        v.f += shift;
    for (int i = 0; i < sizeexp; i++)
        luaK_code(fs, expCode[size_t(i)], expLines[size_t(i)]);
    checkMatch(ls, TK_END, TK_WHILE, line);
    leaveBlock(fs);
    luaK_patchlist(fs, v.t, blockinit);  // true: back into the loop
    luaK_patchtohere(fs, v.f);           // false: leave it
}

void repeatstat(LexState* ls, int line)
{
    // repeatstat -> REPEAT block UNTIL cond
    FuncState* fs = ls->fs;
    const int repeatInit = luaK_getlabel(fs);
    BlockCnt bl;
    enterBlock(fs, &bl, true);
    next(ls);
    // The body's scope ends before `until', so the condition doesn't see locals declared in the
    // body.
    block(ls);
    checkMatch(ls, TK_UNTIL, TK_REPEAT, line);
    luaK_patchtohere(fs, bl.continuelist);  // `continue' evaluates the condition
    bl.continuelist = NO_JUMP;
    luaK_patchlist(fs, cond(ls), repeatInit);
    leaveBlock(fs);
}

void exp1(LexState* ls)
{
    expdesc e;
    expr(ls, &e);
    luaK_exp2nextreg(ls->fs, &e);
}

// Shared by both loop forms. The three control values must already lie in base to base + 2, and
// the last instruction emitted must be the jump into the loop, since it is patched below as prep -
// 1. nvars is 3 for a numeric loop and 3 or more for a generic one.
void forbody(LexState* ls, int base, int line, int nvars, bool isnum)
{
    FuncState* fs = ls->fs;
    BlockCnt bl;
    adjustLocalVars(ls, nvars);
    luaK_reserveregs(fs, nvars - 3);  // declared variables beyond the control one
    checknext(ls, TK_DO);
    enterBlock(fs, &bl, true);
    const int prep = luaK_getlabel(fs);
    block(ls);
    luaK_patchtohere(fs, prep - 1);  // the loop is entered at its step
    // `continue' goes to the stepping instruction as well, so it moves on to the next iteration.
    luaK_patchtohere(fs, bl.continuelist);
    bl.continuelist = NO_JUMP;
    // For `for k, v in' nvars is 4 and C is 1, so results go to R(A+2) and R(A+3), the registers
    // of k and v.
    const int endfor =
        isnum ? luaK_codeAsBx(fs, OP_FORLOOP, base, NO_JUMP) : luaK_codeABC(fs, OP_TFORLOOP, base, 0, nvars - 3);
    luaK_fixline(fs, line);
    // FORLOOP holds its own jump back to the body; TFORLOOP needs a separate JMP behind it.
    luaK_patchlist(fs, isnum ? endfor : luaK_jump(fs), prep);
    leaveBlock(fs);
}

void fornum(LexState* ls, const std::string* varname, int line)
{
    // fornum -> NAME = exp1, exp1 [, exp1] DO body
    FuncState* fs = ls->fs;
    const int base = fs->freereg;
    // Declared here but activated in forbody, so in `for i = i, 10' the start value reads an outer
    // i.
    newLocalVar(ls, varname, 0);
    newLocalVarStr(ls, "(for limit)", 1);
    newLocalVarStr(ls, "(for step)", 2);
    checknext(ls, '=');
    exp1(ls);  // initial value
    checknext(ls, ',');
    exp1(ls);  // limit
    if (testnext(ls, ',')) {
        exp1(ls);  // step
    } else {
        luaK_codeABx(fs, OP_LOADK, fs->freereg, luaK_numberK(fs, 1));
        luaK_reserveregs(fs, 1);
    }
    // For `for i = 1, 3' the index starts at 1 - 1 = 0, and the first FORLOOP makes it 1 before
    // testing the limit. A loop whose start is already past the limit thus never runs its body.
    luaK_codeABC(fs, OP_SUB, base, base, base + 2);  // FORLOOP adds the step back
    luaK_jump(fs);
    forbody(ls, base, line, 3, true);
}

void forlist(LexState* ls, const std::string* indexname)
{
    // forlist -> NAME {, NAME} IN explist1 DO body
    FuncState* fs = ls->fs;
    const int base = fs->freereg;
    int nvars = 0;
    newLocalVarStr(ls, "(for generator)", nvars++);
    newLocalVarStr(ls, "(for state)", nvars++);
    // The first named variable is itself the control value in the third register; further names
    // follow above it.
    newLocalVar(ls, indexname, nvars++);
    while (testnext(ls, ','))
        newLocalVar(ls, strCheckname(ls), nvars++);
    checknext(ls, TK_IN);
    const int line = ls->linenumber;
    expdesc e;
    const int nexps = explist1(ls, &e);
    adjustAssign(ls, 3, nexps, &e);
    // TFORLOOP calls the generator in the registers above the three and its
    // results arrive there: room for the call and every variable beyond.
    luaK_checkstack(fs, nvars);
    // Must stay the last instruction before forbody, which patches its jump to the TFORLOOP.
    luaK_codeAsBx(fs, OP_TFORPREP, base, NO_JUMP);
    forbody(ls, base, line, nvars, false);
}

void forstat(LexState* ls, int line)
{
    // forstat -> FOR (fornum | forlist) END
    FuncState* fs = ls->fs;
    BlockCnt bl;
    // The loop variables belong to this block, not to the breakable one in forbody. A captured
    // loop variable is therefore closed when the whole loop ends, and closures made in different
    // iterations share it. Breaks land ahead of that CLOSE.
    enterBlock(fs, &bl, false);  // scope of the loop's variables
    next(ls);
    const std::string* varname = strCheckname(ls);
    switch (ls->t.token) {
    case '=':
        fornum(ls, varname, line);
        break;
    case ',':
    case TK_IN:
        forlist(ls, varname);
        break;
    default:
        luaX_syntaxerror(ls, "`=' or `in' expected");
    }
    checkMatch(ls, TK_END, TK_FOR, line);
    leaveBlock(fs);
}

int testThenBlock(LexState* ls)
{
    // test_then_block -> [IF | ELSEIF] cond THEN block
    next(ls);
    const int flist = cond(ls);
    checknext(ls, TK_THEN);
    block(ls);
    // The jumps of a false condition are still open; ifstat sends them to the next branch or to
    // the end.
    return flist;
}

void ifstat(LexState* ls, int line)
{
    // ifstat -> IF cond THEN block {ELSEIF cond THEN block} [ELSE block] END
    FuncState* fs = ls->fs;
    int escapelist = NO_JUMP;
    int flist = testThenBlock(ls);
    while (ls->t.token == TK_ELSEIF) {
        // Emitted before the false list is patched: a finished branch skips the rest through this
        // jump, while a failed test lands behind it.
        luaK_concat(fs, &escapelist, luaK_jump(fs));
        luaK_patchtohere(fs, flist);
        flist = testThenBlock(ls);
    }
    if (ls->t.token == TK_ELSE) {
        luaK_concat(fs, &escapelist, luaK_jump(fs));
        luaK_patchtohere(fs, flist);
        next(ls);
        block(ls);
    } else {
        // Without an `else' a failed last test goes straight to the end, like the finished
        // branches.
        luaK_concat(fs, &escapelist, flist);
    }
    luaK_patchtohere(fs, escapelist);
    checkMatch(ls, TK_END, TK_IF, line);
}

void localfunc(LexState* ls)
{
    FuncState* fs = ls->fs;
    expdesc v, b;
    newLocalVar(ls, strCheckname(ls), 0);
    // The variable takes the next free register, reserved before the body is compiled so that the
    // closure can capture it.
    initExp(&v, VLOCAL, fs->freereg);
    luaK_reserveregs(fs, 1);
    adjustLocalVars(ls, 1);  // visible inside its own body
    body(ls, &b, false, ls->linenumber);
    luaK_storevar(fs, &v, &b);
    getlocvar(fs, fs->nactvar - 1).startpc = fs->pc;  // debug: active once it holds the function
}

void localstat(LexState* ls)
{
    // stat -> LOCAL NAME {',' NAME} ['=' explist1]
    int nvars = 0;
    do {
        newLocalVar(ls, strCheckname(ls), nvars++);
    } while (testnext(ls, ','));
    expdesc e;
    int nexps;
    if (testnext(ls, '=')) {
        nexps = explist1(ls, &e);
    } else {
        e.k = VVOID;
        nexps = 0;
    }
    // A statement starts with freereg equal to nactvar, so the values land in the very registers
    // the new variables own. Activation comes last, which keeps the names out of their own
    // initialisers.
    adjustAssign(ls, nvars, nexps, &e);
    adjustLocalVars(ls, nvars);
}

bool funcname(LexState* ls, expdesc* v)
{
    // funcname -> NAME {'.' NAME} [':' NAME]
    bool needself = false;
    singleVar(ls, v);
    while (ls->t.token == '.')
        field(ls, v);
    if (ls->t.token == ':') {
        needself = true;
        // The method name becomes an ordinary key; the returned flag makes body add the `self'
        // parameter.
        field(ls, v);
    }
    return needself;
}

void funcstat(LexState* ls, int line)
{
    // funcstat -> FUNCTION funcname body
    expdesc v, b;
    next(ls);
    const bool needself = funcname(ls, &v);
    body(ls, &b, needself, line);
    luaK_storevar(ls->fs, &v, &b);
    luaK_fixline(ls->fs, line);  // the definition "happens" in the first line
}

void exprstat(LexState* ls)
{
    // stat -> func | assignment
    FuncState* fs = ls->fs;
    expdesc v;
    primaryexp(ls, &v);
    if (v.k == VCALL) {
        luaK_setcallreturns(fs, &v, 0);  // a call statement uses no results
    } else {
        assignment(ls, &v);
    }
}

void retstat(LexState* ls)
{
    // stat -> RETURN explist
    FuncState* fs = ls->fs;
    next(ls);
    int first, nret;
    if (blockFollow(ls->t.token) || ls->t.token == ';') {
        first = nret = 0;
    } else {
        expdesc e;
        nret = explist1(ls, &e);
        if (e.k == VCALL) {
            luaK_setcallreturns(fs, &e, MULTRET);
            // Just a single call can become a tail call: with other values before it, its results
            // have to be collected first. The RETURN below is emitted in either case.
            if (nret == 1)
                SET_OPCODE(getcode(fs, &e), OP_TAILCALL);
            first = fs->nactvar;
            nret = MULTRET;
        } else if (nret == 1) {
            // One value may be returned from where it lies, so a local needs no copy.
            first = luaK_exp2anyreg(fs, &e);
        } else {
            luaK_exp2nextreg(fs, &e);  // values must lie in consecutive registers
            first = fs->nactvar;
        }
    }
    luaK_codeABC(fs, OP_RETURN, first, nret + 1, 0);
}

// The loop a `break' or `continue' of the given level leaves; sets *close
// when upvalues over locals inside it may be open at this point.
BlockCnt* loopAtLevel(LexState* ls, const char* noLoop, bool* close)
{
    FuncState* fs = ls->fs;
    int level = 1;
    if (ls->t.token == TK_NUMBER) {
        const double r = ls->t.seminfo.r;
        // Range and wholeness are checked on the double, before it is cast to int. Without a
        // number the level is 1, the innermost loop.
        if (r != std::floor(r))
            luaX_syntaxerror(ls, "loop block number must be integer");
        if (r < 1 || r > MAXLOOPLEVEL)
            luaX_syntaxerror(ls, "loop block number out of range");
        level = int(r);
        next(ls);
    }
    bool captured = false;
    int loops = 0;
    BlockCnt* bl = fs->bl;
    // The chain covers blocks of the current function only, so a jump can't leave a loop outside
    // of it.
    for (; bl; bl = bl->previous) {
        if (bl->isbreakable) {
            if (++loops == level)
                break;
        } else {
            captured |= bl->upval;
        }
    }
    if (!bl)
        luaX_syntaxerror(ls, noLoop);
    // Within one iteration of the innermost loop, a capture that ran before
    // this point lies textually before it, so the blocks' flags are complete.
    // Leaving outer loops, an inner loop's earlier iterations may have
    // captured locals whose capture lies textually after: close whatever lives.
    *close = captured || (level > 1 && fs->nactvar > bl->nactvar);
    return bl;
}

void loopjumpstat(LexState* ls, bool isBreak)
{
    // stat -> (BREAK | CONTINUE) [NUMBER]
    // The jump skips the CLOSE at the end of each block it leaves: upvalues
    // still open over those blocks' locals are closed before it.
    FuncState* fs = ls->fs;
    next(ls);
    bool close;
    BlockCnt* bl = loopAtLevel(ls, isBreak ? "no loop to break" : "no loop to continue", &close);
    // Starts at the loop's own variable count, so locals declared inside are closed and those
    // outside stay open.
    if (close)
        luaK_codeABC(fs, OP_CLOSE, bl->nactvar, 0, 0);
    // The jump joins a list of the chosen loop. leaveBlock patches the breaks; the loop statement
    // patches the continues when it reaches its test or step.
    luaK_concat(fs, isBreak ? &bl->breaklist : &bl->continuelist, luaK_jump(fs));
}

// Returns true for statements that must be the last of their block.
bool statement(LexState* ls)
{
    // Read before anything is consumed, so that a missing `end' can be reported with the line of
    // its opener.
    const int line = ls->linenumber;
    switch (ls->t.token) {
    case TK_IF:
        ifstat(ls, line);
        return false;
    case TK_WHILE:
        whilestat(ls, line);
        return false;
    case TK_DO:
        next(ls);
        block(ls);
        checkMatch(ls, TK_END, TK_DO, line);
        return false;
    case TK_FOR:
        forstat(ls, line);
        return false;
    case TK_REPEAT:
        repeatstat(ls, line);
        return false;
    case TK_FUNCTION:
        funcstat(ls, line);
        return false;
    case TK_LOCAL:
        next(ls);
        if (testnext(ls, TK_FUNCTION)) {
            localfunc(ls);
        } else {
            localstat(ls);
        }
        return false;
    case TK_RETURN:
        retstat(ls);
        return true;
    case TK_BREAK:
    case TK_CONTINUE:
        // The comparison is made before loopjumpstat moves past the keyword.
        loopjumpstat(ls, ls->t.token == TK_BREAK);
        return true;
    default:
        exprstat(ls);
        return false;
    }
}

void chunk(LexState* ls)
{
    // chunk -> { stat [';'] }
    SyntaxLevel level(ls);
    bool islast = false;
    // Stops after `return', `break' or `continue'. A statement that follows is left unread and
    // fails the caller's check for the closing token.
    while (!islast && !blockFollow(ls->t.token)) {
        islast = statement(ls);
        testnext(ls, ';');
        // Temporaries of the statement are dead now; the locals it declared are already active and
        // keep their registers. The next statement relies on this equality.
        ls->fs->freereg = ls->fs->nactvar;  // free registers
    }
}

}  // namespace

// Builds the main function in plain C++ objects without a lua_State. Errors leave as exceptions,
// and the unique_ptr frees what was built so far.
std::unique_ptr<CompiledFunction> luaY_compile(ZIO* z, const std::string& chunkname)
{
    LexState lexstate;
    FuncState funcstate;
    auto main = std::make_unique<CompiledFunction>();
    luaX_setinput(&lexstate, z, chunkname);
    openFunc(&lexstate, &funcstate, main.get());
    // Loads the first token, which the grammar routines expect to find in place.
    next(&lexstate);
    chunk(&lexstate);
    // A chunk also stops at a stray `end' or `until', which is caught here.
    checkCondition(&lexstate, lexstate.t.token == TK_EOS, "<eof> expected");
    closeFunc(&lexstate);
    return main;
}

namespace {

TString* newString(lua_State* L, const std::string& s) { return luaS_newlstr(L, s.data(), s.size()); }

// Copies a compiled function into a prototype of the state. The prototype is
// linked to the collector's list at once, so every array is filled before
// its size is recorded: an allocation failure midway leaves it consistent.
Proto* toProto(lua_State* L, const CompiledFunction& cf)
{
    Proto* f = luaF_newproto(L);
    f->source = newString(L, cf.source);
    f->lineDefined = cf.lineDefined;
    f->nups = lu_byte(cf.nups);
    f->numparams = lu_byte(cf.numparams);
    f->is_vararg = lu_byte(cf.is_vararg);
    f->needsarg = lu_byte(cf.needsarg);
    f->maxstacksize = lu_byte(cf.maxstacksize);

    const int ncode = int(cf.code.size());
    f->code = luaM_newvector(L, ncode, Instruction);
    std::copy(cf.code.begin(), cf.code.end(), f->code);
    f->sizecode = ncode;
    f->lineinfo = luaM_newvector(L, ncode, int);
    std::copy(cf.lineinfo.begin(), cf.lineinfo.end(), f->lineinfo);
    f->sizelineinfo = ncode;

    const int nk = int(cf.k.size());
    f->k = luaM_newvector(L, nk, TObject);
    // Creating the strings below can fail halfway, so each slot holds a valid value before sizek
    // makes it visible.
    for (int i = 0; i < nk; i++)
        setnilvalue(&f->k[i]);
    f->sizek = nk;
    for (int i = 0; i < nk; i++) {
        const CompiledFunction::Constant& c = cf.k[size_t(i)];
        switch (c.kind) {
        case CompiledFunction::Constant::Nil:
            break;
        case CompiledFunction::Constant::Number:
            setnvalue(&f->k[i], c.number);
            break;
        case CompiledFunction::Constant::String:
            setsvalue2n(&f->k[i], newString(L, c.string));
            break;
        case CompiledFunction::Constant::WideString:
            setwsvalue(&f->k[i], luaS_newlwstr(L, reinterpret_cast<const lua_WChar*>(c.wide.data()), c.wide.size()));
            break;
        }
    }

    const int nlocvars = int(cf.locvars.size());
    f->locvars = luaM_newvector(L, nlocvars, LocVar);
    for (int i = 0; i < nlocvars; i++)
        f->locvars[i].varname = nullptr;
    f->sizelocvars = nlocvars;
    for (int i = 0; i < nlocvars; i++) {
        const CompiledFunction::LocalVariable& v = cf.locvars[size_t(i)];
        f->locvars[i].varname = newString(L, v.name);
        f->locvars[i].startpc = v.startpc;
        f->locvars[i].endpc = v.endpc;
    }

    const int nupvalues = int(cf.upvalues.size());
    f->upvalues = luaM_newvector(L, nupvalues, TString*);
    // Null marks names not created yet, in case a later allocation fails.
    for (int i = 0; i < nupvalues; i++)
        f->upvalues[i] = nullptr;
    f->sizeupvalues = nupvalues;
    for (int i = 0; i < nupvalues; i++)
        f->upvalues[i] = newString(L, cf.upvalues[size_t(i)]);

    const int np = int(cf.p.size());
    f->p = luaM_newvector(L, np, Proto*);
    for (int i = 0; i < np; i++)
        f->p[i] = nullptr;
    f->sizep = np;
    // Nested functions are converted the same way. The depth is bounded, because each body was
    // parsed through chunk, which counts nesting levels.
    for (int i = 0; i < np; i++)
        f->p[i] = toProto(L, *cf.p[size_t(i)]);
    return f;
}

}  // namespace

// Turns the exceptions of the compiler into errors of the state. The state's prototypes are built
// only from a complete result, so a syntax error leaves none behind.
Proto* luaY_parser(lua_State* L, ZIO* z, Mbuffer*)
{
    std::unique_ptr<CompiledFunction> compiled;
    std::string error;
    try {
        compiled = luaY_compile(z, zname(z) ? zname(z) : "?");
    } catch (const SyntaxError& e) {
        // Copies the text, as the exception object ends with its handler. The error itself is
        // raised after the handler has been left.
        error = e.what();
    } catch (const std::bad_alloc&) {
        luaD_throw(L, LUA_ERRMEM);
    }
    if (!compiled) {
        // The message goes on top of the stack, where it accompanies LUA_ERRSYNTAX.
        setsvalue2s(L->top, newString(L, error));
        incr_top(L);
        luaD_throw(L, LUA_ERRSYNTAX);
    }
    return toProto(L, *compiled);
}
