#include "lua/lcode.h"

#include <cstdlib>

namespace {

bool hasjumps(const expdesc* e) { return e->t != e->f; }

// Jump lists are chained through the sBx field of their jumps.
int getjump(FuncState* fs, int pc)
{
    const int offset = GETARG_sBx(fs->f->code[pc]);
    return offset == NO_JUMP ? NO_JUMP : pc + 1 + offset;
}

void fixjump(FuncState* fs, int pc, int dest)
{
    const int offset = dest - (pc + 1);
    if (std::abs(offset) > MAXARG_sBx)
        luaX_syntaxerror(fs->ls, "control structure too long");
    SETARG_sBx(fs->f->code[pc], offset);
}

// The instruction that decides a jump: the test before it, or the jump.
Instruction& getjumpcontrol(FuncState* fs, int pc)
{
    if (pc >= 1 && testOpMode(GET_OPCODE(fs->f->code[pc - 1]), OpModeT))
        return fs->f->code[pc - 1];
    return fs->f->code[pc];
}

// A TEST copies the value it tested into A when it jumps. While A is still
// NO_REG the jump may yet deliver that value as the value of an expression;
// once A is set (to B when no value is wanted) it is a plain jump.
bool carriesValue(Instruction i) { return GET_OPCODE(i) == OP_TEST && GETARG_A(i) == NO_REG; }

void patchTestRegister(Instruction& i, int reg) { SETARG_A(i, reg == NO_REG ? GETARG_B(i) : reg); }

// Makes the TESTs of a list plain jumps that deliver no value.
void removeValues(FuncState* fs, int list)
{
    for (; list != NO_JUMP; list = getjump(fs, list)) {
        Instruction& i = getjumpcontrol(fs, list);
        if (carriesValue(i))
            patchTestRegister(i, NO_REG);
    }
}

// Whether some jump of the list needs a boolean loaded at its target, i.e.
// does not deliver the value it tested for `cond'.
bool needValue(FuncState* fs, int list, int cond)
{
    for (; list != NO_JUMP; list = getjump(fs, list)) {
        const Instruction i = getjumpcontrol(fs, list);
        if (!carriesValue(i) || GETARG_C(i) != cond)
            return true;
    }
    return false;
}

// Patches every jump of the list: TESTs that jump when their value is true go
// to ttarget copying it into treg, those that jump on false to ftarget with
// freg; all other jumps go to dtarget.
void patchListAux(FuncState* fs, int list, int ttarget, int treg, int ftarget, int freg, int dtarget)
{
    while (list != NO_JUMP) {
        const int next = getjump(fs, list);
        Instruction& i = getjumpcontrol(fs, list);
        if (!carriesValue(i)) {
            fixjump(fs, list, dtarget);
        } else if (GETARG_C(i)) {
            patchTestRegister(i, treg);
            fixjump(fs, list, ttarget);
        } else {
            patchTestRegister(i, freg);
            fixjump(fs, list, ftarget);
        }
        list = next;
    }
}

void dischargejpc(FuncState* fs)
{
    patchListAux(fs, fs->jpc, fs->pc, NO_REG, fs->pc, NO_REG, fs->pc);
    fs->jpc = NO_JUMP;
}

int condjump(FuncState* fs, OpCode op, int a, int b, int c)
{
    luaK_codeABC(fs, op, a, b, c);
    return luaK_jump(fs);
}

void freereg(FuncState* fs, int reg)
{
    if (!ISK(reg) && reg >= fs->nactvar)
        fs->freereg--;
}

void freeexp(FuncState* fs, expdesc* e)
{
    if (e->k == VNONRELOC)
        freereg(fs, e->info);
}

int addk(FuncState* fs, CompiledFunction::Constant&& value)
{
    CompiledFunction* f = fs->f;
    if (int(f->k.size()) > MAXARG_Bx)
        luaX_syntaxerror(fs->ls, "constant table overflow");
    f->k.push_back(std::move(value));
    return int(f->k.size()) - 1;
}

int nilK(FuncState* fs)
{
    if (fs->nilK < 0)
        fs->nilK = addk(fs, CompiledFunction::Constant{});
    return fs->nilK;
}

int codeLabel(FuncState* fs, int reg, int b, int jump)
{
    luaK_getlabel(fs);  // the instruction is a jump target
    return luaK_codeABC(fs, OP_LOADBOOL, reg, b, jump);
}

void discharge2reg(FuncState* fs, expdesc* e, int reg)
{
    luaK_dischargevars(fs, e);
    switch (e->k) {
    case VNIL:
        luaK_nil(fs, reg, 1);
        break;
    case VFALSE:
    case VTRUE:
        luaK_codeABC(fs, OP_LOADBOOL, reg, e->k == VTRUE, 0);
        break;
    case VK:
        luaK_codeABx(fs, OP_LOADK, reg, e->info);
        break;
    case VRELOCABLE:
        SETARG_A(getcode(fs, e), reg);
        break;
    case VNONRELOC:
        if (reg != e->info)
            luaK_codeABC(fs, OP_MOVE, reg, e->info, 0);
        break;
    default:
        return;  // VVOID and VJMP: nothing to move
    }
    e->info = reg;
    e->k = VNONRELOC;
}

void discharge2anyreg(FuncState* fs, expdesc* e)
{
    if (e->k != VNONRELOC) {
        luaK_reserveregs(fs, 1);
        discharge2reg(fs, e, fs->freereg - 1);
    }
}

void exp2reg(FuncState* fs, expdesc* e, int reg)
{
    discharge2reg(fs, e, reg);
    if (e->k == VJMP)
        luaK_concat(fs, &e->t, e->info);
    if (hasjumps(e)) {
        int loadFalse = NO_JUMP;
        int loadTrue = NO_JUMP;
        if (needValue(fs, e->t, 1) || needValue(fs, e->f, 0)) {
            const int skip = e->k == VJMP ? NO_JUMP : luaK_jump(fs);
            loadFalse = codeLabel(fs, reg, 0, 1);
            loadTrue = codeLabel(fs, reg, 1, 0);
            luaK_patchtohere(fs, skip);
        }
        const int end = luaK_getlabel(fs);
        patchListAux(fs, e->f, loadFalse, NO_REG, end, reg, loadFalse);
        patchListAux(fs, e->t, end, reg, loadTrue, NO_REG, loadTrue);
    }
    e->f = e->t = NO_JUMP;
    e->info = reg;
    e->k = VNONRELOC;
}

void invertjump(FuncState* fs, expdesc* e)
{
    Instruction& i = getjumpcontrol(fs, e->info);
    SETARG_A(i, !GETARG_A(i));
}

// Jumps when the value of e has the truth `cond'.
int jumponcond(FuncState* fs, expdesc* e, int cond)
{
    if (e->k == VRELOCABLE) {
        const Instruction ie = getcode(fs, e);
        if (GET_OPCODE(ie) == OP_NOT) {
            fs->pc--;  // test the operand of `not' the other way round instead
            fs->f->code.pop_back();
            fs->f->lineinfo.pop_back();
            return condjump(fs, OP_TEST, NO_REG, GETARG_B(ie), !cond);
        }
    }
    discharge2anyreg(fs, e);
    freeexp(fs, e);
    return condjump(fs, OP_TEST, NO_REG, e->info, cond);
}

void codenot(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    switch (e->k) {
    case VNIL:
    case VFALSE:
        e->k = VTRUE;
        break;
    case VK:
    case VTRUE:
        e->k = VFALSE;
        break;
    case VJMP:
        invertjump(fs, e);
        break;
    case VRELOCABLE:
    case VNONRELOC:
        discharge2anyreg(fs, e);
        freeexp(fs, e);
        e->info = luaK_codeABC(fs, OP_NOT, 0, e->info, 0);
        e->k = VRELOCABLE;
        break;
    default:
        break;
    }
    // The value of `not e' is a boolean, never the value a TEST tested.
    removeValues(fs, e->f);
    removeValues(fs, e->t);
    std::swap(e->f, e->t);
}

// Code that falls through when the truth of e is `cond' and jumps otherwise;
// the jump joins e's exit list for the other truth.
void goifcond(FuncState* fs, expdesc* e, bool cond)
{
    luaK_dischargevars(fs, e);
    int pc;  // jump taken when the truth of e is not `cond'
    switch (e->k) {
    case VJMP:
        if (cond)
            invertjump(fs, e);
        pc = e->info;
        break;
    case VTRUE:
    case VFALSE:
        pc = (e->k == VTRUE) == cond ? NO_JUMP : luaK_jump(fs);
        break;
    case VK:    // true
    case VNIL:  // false
        // A plain jump would deliver a boolean where `and' and `or' deliver
        // the operand itself: only the truth that falls through is settled.
        pc = (e->k == VK) == cond ? NO_JUMP : jumponcond(fs, e, !cond);
        break;
    default:
        pc = jumponcond(fs, e, !cond);
        break;
    }
    int& exit = cond ? e->f : e->t;
    int& stay = cond ? e->t : e->f;
    luaK_concat(fs, &exit, pc);
    luaK_patchtohere(fs, stay);
    stay = NO_JUMP;
}

void codebinop(FuncState* fs, expdesc* res, BinOpr op, int o1, int o2)
{
    if (op <= OPR_POW) {
        res->info = luaK_codeABC(fs, OpCode(int(OP_ADD) + int(op)), 0, o1, o2);
        res->k = VRELOCABLE;
        return;
    }
    static const OpCode compare[] = {OP_EQ, OP_EQ, OP_LT, OP_LE, OP_LT, OP_LE};
    int cond = 1;
    if (op >= OPR_GT) {
        std::swap(o1, o2);  // a > b is b < a
    } else if (op == OPR_NE) {
        cond = 0;
    }
    res->info = condjump(fs, compare[op - OPR_NE], cond, o1, o2);
    res->k = VJMP;
}

}  // namespace

int luaK_code(FuncState* fs, Instruction i, int line)
{
    dischargejpc(fs);  // pending jumps land on this instruction
    CompiledFunction* f = fs->f;
    f->code.push_back(i);
    f->lineinfo.push_back(line);
    return fs->pc++;
}

int luaK_codeABC(FuncState* fs, OpCode o, int a, int b, int c)
{
    return luaK_code(fs, CREATE_ABC(o, a, b, c), fs->ls->lastline);
}

int luaK_codeABx(FuncState* fs, OpCode o, int a, int bx)
{
    return luaK_code(fs, CREATE_ABx(o, a, bx), fs->ls->lastline);
}

void luaK_fixline(FuncState* fs, int line) { fs->f->lineinfo[fs->pc - 1] = line; }

void luaK_nil(FuncState* fs, int from, int n)
{
    // Extend a LOADNIL just before when no jump lands between them.
    if (fs->pc > 0 && fs->pc > fs->lasttarget) {
        Instruction& previous = fs->f->code[fs->pc - 1];
        if (GET_OPCODE(previous) == OP_LOADNIL) {
            const int pfrom = GETARG_A(previous);
            const int pto = GETARG_B(previous);
            if (pfrom <= from && from <= pto + 1) {
                if (from + n - 1 > pto)
                    SETARG_B(previous, from + n - 1);
                return;
            }
        }
    }
    luaK_codeABC(fs, OP_LOADNIL, from, from + n - 1, 0);
}

int luaK_jump(FuncState* fs)
{
    // Jumps to here now go where this one goes. They join a list whose value,
    // if any, is not the one their TESTs tested.
    const int pending = fs->jpc;
    removeValues(fs, pending);
    fs->jpc = NO_JUMP;
    int j = luaK_codeAsBx(fs, OP_JMP, 0, NO_JUMP);
    luaK_concat(fs, &j, pending);
    return j;
}

int luaK_getlabel(FuncState* fs)
{
    fs->lasttarget = fs->pc;
    return fs->pc;
}

void luaK_patchlist(FuncState* fs, int list, int target)
{
    if (target == fs->pc) {
        luaK_patchtohere(fs, list);
    } else {
        patchListAux(fs, list, target, NO_REG, target, NO_REG, target);
    }
}

void luaK_patchtohere(FuncState* fs, int list)
{
    luaK_getlabel(fs);
    luaK_concat(fs, &fs->jpc, list);
}

void luaK_concat(FuncState* fs, int* l1, int l2)
{
    if (l2 == NO_JUMP)
        return;
    if (*l1 == NO_JUMP) {
        *l1 = l2;
        return;
    }
    int list = *l1;
    for (int next; (next = getjump(fs, list)) != NO_JUMP;)
        list = next;
    fixjump(fs, list, l2);
}

void luaK_checkstack(FuncState* fs, int n)
{
    const int newstack = fs->freereg + n;
    if (newstack > fs->f->maxstacksize) {
        if (newstack >= MAXSTACK)
            luaX_syntaxerror(fs->ls, "function or expression too complex");
        fs->f->maxstacksize = newstack;
    }
}

void luaK_reserveregs(FuncState* fs, int n)
{
    luaK_checkstack(fs, n);
    fs->freereg += n;
}

int luaK_numberK(FuncState* fs, double r)
{
    const auto found = fs->numberK.find(r);
    if (found != fs->numberK.end())
        return found->second;
    CompiledFunction::Constant c;
    c.kind = CompiledFunction::Constant::Number;
    c.number = r;
    const int index = addk(fs, std::move(c));
    fs->numberK.emplace(r, index);
    return index;
}

int luaK_stringK(FuncState* fs, const std::string* s)
{
    const auto found = fs->stringK.find(s);
    if (found != fs->stringK.end())
        return found->second;
    CompiledFunction::Constant c;
    c.kind = CompiledFunction::Constant::String;
    c.string = *s;
    const int index = addk(fs, std::move(c));
    fs->stringK.emplace(s, index);
    return index;
}

int luaK_wstringK(FuncState* fs, const std::u16string& s)
{
    const auto found = fs->wideK.find(s);
    if (found != fs->wideK.end())
        return found->second;
    CompiledFunction::Constant c;
    c.kind = CompiledFunction::Constant::WideString;
    c.wide = s;
    const int index = addk(fs, std::move(c));
    fs->wideK.emplace(s, index);
    return index;
}

void luaK_setcallreturns(FuncState* fs, expdesc* e, int nresults)
{
    if (e->k != VCALL)
        return;
    SETARG_C(getcode(fs, e), nresults + 1);
    if (nresults == 1) {
        e->k = VNONRELOC;
        e->info = GETARG_A(getcode(fs, e));
    }
}

void luaK_dischargevars(FuncState* fs, expdesc* e)
{
    switch (e->k) {
    case VLOCAL:
        e->k = VNONRELOC;
        break;
    case VUPVAL:
        e->info = luaK_codeABC(fs, OP_GETUPVAL, 0, e->info, 0);
        e->k = VRELOCABLE;
        break;
    case VGLOBAL:
        e->info = luaK_codeABx(fs, OP_GETGLOBAL, 0, e->info);
        e->k = VRELOCABLE;
        break;
    case VINDEXED:
        freereg(fs, e->aux);
        freereg(fs, e->info);
        e->info = luaK_codeABC(fs, OP_GETTABLE, 0, e->info, e->aux);
        e->k = VRELOCABLE;
        break;
    case VCALL:
        luaK_setcallreturns(fs, e, 1);
        break;
    default:
        break;
    }
}

void luaK_exp2nextreg(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    freeexp(fs, e);
    luaK_reserveregs(fs, 1);
    exp2reg(fs, e, fs->freereg - 1);
}

int luaK_exp2anyreg(FuncState* fs, expdesc* e)
{
    luaK_dischargevars(fs, e);
    if (e->k == VNONRELOC) {
        if (!hasjumps(e))
            return e->info;
        if (e->info >= fs->nactvar) {  // a temporary may take the result itself
            exp2reg(fs, e, e->info);
            return e->info;
        }
    }
    luaK_exp2nextreg(fs, e);
    return e->info;
}

void luaK_exp2val(FuncState* fs, expdesc* e)
{
    if (hasjumps(e)) {
        luaK_exp2anyreg(fs, e);
    } else {
        luaK_dischargevars(fs, e);
    }
}

int luaK_exp2RK(FuncState* fs, expdesc* e)
{
    luaK_exp2val(fs, e);
    switch (e->k) {
    case VNIL:
        if (int(fs->f->k.size()) + MAXSTACK <= MAXARG_C) {
            e->info = nilK(fs);
            e->k = VK;
            return RKASK(e->info);
        }
        break;
    case VK:
        if (e->info + MAXSTACK <= MAXARG_C)
            return RKASK(e->info);
        break;
    default:
        break;
    }
    return luaK_exp2anyreg(fs, e);
}

void luaK_storevar(FuncState* fs, expdesc* var, expdesc* ex)
{
    switch (var->k) {
    case VLOCAL:
        freeexp(fs, ex);
        exp2reg(fs, ex, var->info);
        return;
    case VUPVAL:
        luaK_codeABC(fs, OP_SETUPVAL, luaK_exp2anyreg(fs, ex), var->info, 0);
        break;
    case VGLOBAL:
        luaK_codeABx(fs, OP_SETGLOBAL, luaK_exp2anyreg(fs, ex), var->info);
        break;
    case VINDEXED:
        luaK_codeABC(fs, OP_SETTABLE, var->info, var->aux, luaK_exp2RK(fs, ex));
        break;
    default:
        break;
    }
    freeexp(fs, ex);
}

void luaK_self(FuncState* fs, expdesc* e, expdesc* key)
{
    luaK_exp2anyreg(fs, e);
    freeexp(fs, e);
    const int func = fs->freereg;
    luaK_reserveregs(fs, 2);
    luaK_codeABC(fs, OP_SELF, func, e->info, luaK_exp2RK(fs, key));
    freeexp(fs, key);
    e->info = func;
    e->k = VNONRELOC;
}

void luaK_indexed(FuncState* fs, expdesc* t, expdesc* k)
{
    t->aux = luaK_exp2RK(fs, k);
    t->k = VINDEXED;
}

void luaK_goiftrue(FuncState* fs, expdesc* e) { goifcond(fs, e, true); }

void luaK_goiffalse(FuncState* fs, expdesc* e) { goifcond(fs, e, false); }

void luaK_prefix(FuncState* fs, UnOpr op, expdesc* e)
{
    if (op == OPR_NOT) {
        codenot(fs, e);
        return;
    }
    luaK_exp2val(fs, e);
    if (e->k == VK && fs->f->k[e->info].kind == CompiledFunction::Constant::Number) {
        e->info = luaK_numberK(fs, -fs->f->k[e->info].number);  // fold -constant
        return;
    }
    luaK_exp2anyreg(fs, e);
    freeexp(fs, e);
    e->info = luaK_codeABC(fs, OP_UNM, 0, e->info, 0);
    e->k = VRELOCABLE;
}

void luaK_infix(FuncState* fs, BinOpr op, expdesc* v)
{
    switch (op) {
    case OPR_AND:
        luaK_goiftrue(fs, v);
        break;
    case OPR_OR:
        luaK_goiffalse(fs, v);
        break;
    case OPR_CONCAT:
        luaK_exp2nextreg(fs, v);  // operands must be consecutive registers
        break;
    default:
        luaK_exp2RK(fs, v);
        break;
    }
}

void luaK_posfix(FuncState* fs, BinOpr op, expdesc* e1, expdesc* e2)
{
    switch (op) {
    case OPR_AND:
        luaK_dischargevars(fs, e2);
        luaK_concat(fs, &e2->f, e1->f);
        *e1 = *e2;
        break;
    case OPR_OR:
        luaK_dischargevars(fs, e2);
        luaK_concat(fs, &e2->t, e1->t);
        *e1 = *e2;
        break;
    case OPR_CONCAT:
        luaK_exp2val(fs, e2);
        if (e2->k == VRELOCABLE && GET_OPCODE(getcode(fs, e2)) == OP_CONCAT) {
            // a .. (b .. c): widen the right concatenation to start at a
            freeexp(fs, e1);
            SETARG_B(getcode(fs, e2), e1->info);
            e1->k = e2->k;
            e1->info = e2->info;
        } else {
            luaK_exp2nextreg(fs, e2);
            freeexp(fs, e2);
            freeexp(fs, e1);
            e1->info = luaK_codeABC(fs, OP_CONCAT, 0, e1->info, e2->info);
            e1->k = VRELOCABLE;
        }
        break;
    default: {
        const int o1 = luaK_exp2RK(fs, e1);
        const int o2 = luaK_exp2RK(fs, e2);
        freeexp(fs, e2);
        freeexp(fs, e1);
        codebinop(fs, e1, op, o1, o2);
        break;
    }
    }
}
