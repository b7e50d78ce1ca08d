// Virtual machine instructions: numbering, layout, operand modes.
//
// An instruction is 32 bits:   A:8 | B:9 | C:9 | OP:6   (OP in the low bits)
//                       or     A:8 |    Bx:18   | OP:6
// sBx is Bx minus MAXARG_sBx. A register-or-constant operand (RK) below
// MAXSTACK names a register; from MAXSTACK on it names constant RK - MAXSTACK.
// The layout and numbering are stored in binary chunks: never change them.
#pragma once

#include <cstdint>

typedef uint32_t Instruction;

enum OpCode : int {
    OP_MOVE,       // A B     R(A) := R(B)
    OP_LOADK,      // A Bx    R(A) := Kst(Bx)
    OP_LOADBOOL,   // A B C   R(A) := (Bool)B; if (C) pc++
    OP_LOADNIL,    // A B     R(A) := ... := R(B) := nil
    OP_GETUPVAL,   // A B     R(A) := UpValue[B]
    OP_GETGLOBAL,  // A Bx    R(A) := Gbl[Kst(Bx)]
    OP_GETTABLE,   // A B C   R(A) := R(B)[RK(C)]
    OP_SETGLOBAL,  // A Bx    Gbl[Kst(Bx)] := R(A)
    OP_SETUPVAL,   // A B     UpValue[B] := R(A)
    OP_SETTABLE,   // A B C   R(A)[RK(B)] := RK(C)
    OP_NEWTABLE,   // A B C   R(A) := {} (array size fb2int(B), hash size 2^(C-1) or 0)
    OP_SELF,       // A B C   R(A+1) := R(B); R(A) := R(B)[RK(C)]
    OP_ADD,        // A B C   R(A) := RK(B) + RK(C)
    OP_SUB,        // A B C   R(A) := RK(B) - RK(C)
    OP_MUL,        // A B C   R(A) := RK(B) * RK(C)
    OP_DIV,        // A B C   R(A) := RK(B) / RK(C)
    OP_BAND,       // A B C   R(A) := RK(B) & RK(C)
    OP_BOR,        // A B C   R(A) := RK(B) | RK(C)
    OP_SHL,        // A B C   R(A) := RK(B) << RK(C)
    OP_SHR,        // A B C   R(A) := RK(B) >> RK(C)
    OP_POW,        // A B C   R(A) := RK(B) ^ RK(C)
    OP_UNM,        // A B     R(A) := -R(B)
    OP_NOT,        // A B     R(A) := not R(B)
    OP_CONCAT,     // A B C   R(A) := R(B) .. ... .. R(C)
    OP_JMP,        // sBx     pc += sBx
    OP_EQ,         // A B C   if ((RK(B) == RK(C)) ~= A) then pc++
    OP_LT,         // A B C   if ((RK(B) <  RK(C)) ~= A) then pc++
    OP_LE,         // A B C   if ((RK(B) <= RK(C)) ~= A) then pc++
    OP_TEST,       // A B C   if (truth(R(B)) == C) then R(A) := R(B) else pc++
    OP_CALL,       // A B C   R(A), ..., R(A+C-2) := R(A)(R(A+1), ..., R(A+B-1))
    OP_TAILCALL,   // A B C   return R(A)(R(A+1), ..., R(A+B-1))
    OP_RETURN,     // A B     return R(A), ..., R(A+B-2)
    OP_FORLOOP,    // A sBx   R(A) += R(A+2); if R(A) <?= R(A+1) then pc += sBx
    OP_TFORLOOP,   // A C     R(A+2), ..., R(A+2+C) := R(A)(R(A+1), R(A+2));
                   //         if R(A+2) == nil then pc++
    OP_TFORPREP,   // A sBx   if type(R(A)) == table then R(A+1) := R(A), R(A) := next;
                   //         pc += sBx
    OP_SETLIST,    // A Bx    R(A)[Bx-Bx%FPF+i] := R(A+i), 1 <= i <= Bx%FPF+1
    OP_SETLISTO,   // A Bx    R(A)[Bx-Bx%FPF+i] := R(A+i), 1 <= i <= top-A-1
    OP_CLOSE,      // A       close all upvalues of registers >= R(A)
    OP_CLOSURE,    // A Bx    R(A) := closure(KPROTO[Bx], R(A), ..., R(A+n))
};
// Notes on the forms above:
// - B == 0 in CALL, TAILCALL and RETURN: the arguments (results) run up to
//   the stack top; C == 0 in CALL: keep every result and set the top.
// - EQ, LT, LE, TEST and TFORLOOP are always followed by a JMP, the jump
//   taken when the test holds.
// - A numeric for keeps index, limit and step in R(A), R(A+1), R(A+2); it is
//   entered with the step already subtracted from the index and a JMP to its
//   FORLOOP, which jumps back to the body while the loop runs.
// - A generic for keeps generator, state and control in R(A), R(A+1), R(A+2);
//   TFORPREP jumps to the TFORLOOP, after which a JMP goes back to the body.
// - CLOSURE is followed by one pseudo-instruction per upvalue of the new
//   function: MOVE 0 B (upvalue is local register B) or GETUPVAL 0 B
//   (upvalue is the enclosing function's upvalue B).
// - FPF (items per SETLIST flush) is LFIELDS_PER_FLUSH.

constexpr int NUM_OPCODES = OP_CLOSURE + 1;

enum OpMode { iABC, iABx, iAsBx };

constexpr int SIZE_OP = 6;
constexpr int SIZE_C = 9;
constexpr int SIZE_B = 9;
constexpr int SIZE_A = 8;
constexpr int SIZE_Bx = SIZE_C + SIZE_B;

constexpr int POS_OP = 0;
constexpr int POS_C = POS_OP + SIZE_OP;
constexpr int POS_B = POS_C + SIZE_C;
constexpr int POS_Bx = POS_C;
constexpr int POS_A = POS_B + SIZE_B;

constexpr int MAXARG_Bx = (1 << SIZE_Bx) - 1;
constexpr int MAXARG_sBx = MAXARG_Bx >> 1;
constexpr int MAXARG_A = (1 << SIZE_A) - 1;
constexpr int MAXARG_B = (1 << SIZE_B) - 1;
constexpr int MAXARG_C = (1 << SIZE_C) - 1;

// Highest register count of a function; RK operands from here on are
// constants.
constexpr int MAXSTACK = 250;
// "no register" marker in a TEST being built (never left in finished code).
constexpr int NO_REG = MAXARG_A;
// List items stored per SETLIST instruction.
constexpr int LFIELDS_PER_FLUSH = 32;

inline bool ISK(int x) { return x >= MAXSTACK; }
inline int RKASK(int constantIndex) { return constantIndex + MAXSTACK; }

namespace lua_detail {
constexpr Instruction mask1(int n, int pos) { return ((~(~Instruction(0) << n)) << pos); }
}  // namespace lua_detail

inline OpCode GET_OPCODE(Instruction i) { return OpCode(i & lua_detail::mask1(SIZE_OP, 0)); }
inline int GETARG_A(Instruction i) { return int(i >> POS_A); }
inline int GETARG_B(Instruction i) { return int((i >> POS_B) & lua_detail::mask1(SIZE_B, 0)); }
inline int GETARG_C(Instruction i) { return int((i >> POS_C) & lua_detail::mask1(SIZE_C, 0)); }
inline int GETARG_Bx(Instruction i) { return int((i >> POS_Bx) & lua_detail::mask1(SIZE_Bx, 0)); }
inline int GETARG_sBx(Instruction i) { return GETARG_Bx(i) - MAXARG_sBx; }

inline void SET_OPCODE(Instruction& i, OpCode o)
{
    i = (i & ~lua_detail::mask1(SIZE_OP, POS_OP)) | (Instruction(o) << POS_OP);
}
inline void SETARG_A(Instruction& i, int v)
{
    i = (i & ~lua_detail::mask1(SIZE_A, POS_A)) | ((Instruction(v) << POS_A) & lua_detail::mask1(SIZE_A, POS_A));
}
inline void SETARG_B(Instruction& i, int v)
{
    i = (i & ~lua_detail::mask1(SIZE_B, POS_B)) | ((Instruction(v) << POS_B) & lua_detail::mask1(SIZE_B, POS_B));
}
inline void SETARG_C(Instruction& i, int v)
{
    i = (i & ~lua_detail::mask1(SIZE_C, POS_C)) | ((Instruction(v) << POS_C) & lua_detail::mask1(SIZE_C, POS_C));
}
inline void SETARG_Bx(Instruction& i, int v)
{
    i = (i & ~lua_detail::mask1(SIZE_Bx, POS_Bx)) | ((Instruction(v) << POS_Bx) & lua_detail::mask1(SIZE_Bx, POS_Bx));
}
inline void SETARG_sBx(Instruction& i, int v) { SETARG_Bx(i, v + MAXARG_sBx); }

inline Instruction CREATE_ABC(OpCode o, int a, int b, int c)
{
    return (Instruction(o) << POS_OP) | (Instruction(a) << POS_A) | (Instruction(b) << POS_B) |
           (Instruction(c) << POS_C);
}
inline Instruction CREATE_ABx(OpCode o, int a, int bx)
{
    return (Instruction(o) << POS_OP) | (Instruction(a) << POS_A) | (Instruction(bx) << POS_Bx);
}
inline Instruction CREATE_AsBx(OpCode o, int a, int sbx) { return CREATE_ABx(o, a, sbx + MAXARG_sBx); }

// Operand properties of each opcode, for the code generator and the verifier.
enum OpModeMask {
    OpModeBreg = 2,  // B is a register
    OpModeBrk,       // B is a register or a constant
    OpModeCrk,       // C is a register or a constant
    OpModesetA,      // the instruction writes register A
    OpModeK,         // Bx is a constant index
    OpModeT          // a test: the next instruction is a jump
};

extern const uint8_t luaP_opmodes[NUM_OPCODES];
extern const char* const luaP_opnames[NUM_OPCODES];

inline OpMode getOpMode(OpCode m) { return OpMode(luaP_opmodes[m] & 3); }
inline bool testOpMode(OpCode m, OpModeMask b) { return (luaP_opmodes[m] & (1 << b)) != 0; }

// The "floating point byte" of NEWTABLE's B operand: eeeeexxx stands for
// xxx * 2^eeeee. Encoding rounds up, so fb2int(int2fb(n)) >= n.
inline int luaP_int2fb(unsigned int x)
{
    int e = 0;
    while (x >= 8) {
        x = (x + 1) >> 1;
        e++;
    }
    return (e << 3) | int(x);
}
inline int luaP_fb2int(int fb)
{
    const long long v = (long long)(fb & 7) << ((fb >> 3) & 31);
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : int(v);
}
