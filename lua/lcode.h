// Code generator: the parser's operations on expression descriptors, jump
// lists, registers and constants.
#pragma once

#include "lua/lparser.h"

// Stored as a jump's own offset it marks the end of a chain, which getjump tests before it adds pc
// + 1.
constexpr int NO_JUMP = -1;  // end of a jump list
constexpr int MULTRET = -1;  // all results (the C API's LUA_MULTRET)

// Binary operators; the order fixes each arithmetic opcode (OP_ADD + index).
enum BinOpr {
    OPR_ADD,
    OPR_SUB,
    OPR_MULT,
    OPR_DIV,
    OPR_BAND,
    OPR_BOR,
    OPR_SHL,
    OPR_SHR,
    OPR_POW,
    OPR_CONCAT,
    // codebinop picks its opcode with op - OPR_NE, so the six comparisons must keep this order.
    // OPR_GT gives index 4, OP_LT, and its operands are swapped.
    OPR_NE,
    OPR_EQ,
    OPR_LT,
    OPR_LE,
    OPR_GT,
    OPR_GE,
    OPR_AND,
    OPR_OR,
    OPR_NOBINOPR
};

enum UnOpr { OPR_MINUS, OPR_NOT, OPR_NOUNOPR };

// Use it only while e->info is an instruction index, as for VRELOCABLE or VCALL. The reference
// points into the code vector, so appending an instruction may leave it dangling.
inline Instruction& getcode(FuncState* fs, const expdesc* e) { return fs->f->code[e->info]; }

int luaK_code(FuncState* fs, Instruction i, int line);
int luaK_codeABC(FuncState* fs, OpCode o, int a, int b, int c);
int luaK_codeABx(FuncState* fs, OpCode o, int a, int bx);
// The bias keeps the stored field non-negative: NO_JUMP goes in as MAXARG_sBx - 1.
inline int luaK_codeAsBx(FuncState* fs, OpCode o, int a, int sbx) { return luaK_codeABx(fs, o, a, sbx + MAXARG_sBx); }
void luaK_fixline(FuncState* fs, int line);
void luaK_nil(FuncState* fs, int from, int n);
void luaK_reserveregs(FuncState* fs, int n);
void luaK_checkstack(FuncState* fs, int n);
int luaK_numberK(FuncState* fs, double r);
int luaK_stringK(FuncState* fs, const std::string* s);
int luaK_wstringK(FuncState* fs, const std::u16string& s);
void luaK_dischargevars(FuncState* fs, expdesc* e);
int luaK_exp2anyreg(FuncState* fs, expdesc* e);
void luaK_exp2nextreg(FuncState* fs, expdesc* e);
void luaK_exp2val(FuncState* fs, expdesc* e);
// Yields a constant operand while the index fits in C, otherwise a register.
int luaK_exp2RK(FuncState* fs, expdesc* e);
void luaK_self(FuncState* fs, expdesc* e, expdesc* key);
void luaK_indexed(FuncState* fs, expdesc* t, expdesc* k);
void luaK_goiftrue(FuncState* fs, expdesc* e);
void luaK_goiffalse(FuncState* fs, expdesc* e);
void luaK_storevar(FuncState* fs, expdesc* var, expdesc* e);
void luaK_setcallreturns(FuncState* fs, expdesc* e, int nresults);
int luaK_jump(FuncState* fs);
void luaK_patchlist(FuncState* fs, int list, int target);
// Nothing is patched yet: the list waits in fs->jpc until luaK_code emits the next instruction.
void luaK_patchtohere(FuncState* fs, int list);
void luaK_concat(FuncState* fs, int* l1, int l2);
int luaK_getlabel(FuncState* fs);
void luaK_prefix(FuncState* fs, UnOpr op, expdesc* v);
void luaK_infix(FuncState* fs, BinOpr op, expdesc* v);
void luaK_posfix(FuncState* fs, BinOpr op, expdesc* v1, expdesc* v2);
