#include "lua/lopcodes.h"

namespace {
constexpr uint8_t opmode(bool t, bool k, bool setA, bool crk, bool brk, bool breg, OpMode m)
{
    return uint8_t((t << OpModeT) | (k << OpModeK) | (setA << OpModesetA) | (crk << OpModeCrk) | (brk << OpModeBrk) |
                   (breg << OpModeBreg) | m);
}
}  // namespace

const uint8_t luaP_opmodes[NUM_OPCODES] = {
    //     T  K  A  Crk Brk Breg mode
    opmode(0, 0, 1, 0, 0, 1, iABC),   // OP_MOVE
    opmode(0, 1, 1, 0, 0, 0, iABx),   // OP_LOADK
    opmode(0, 0, 1, 0, 0, 0, iABC),   // OP_LOADBOOL
    opmode(0, 0, 1, 0, 0, 1, iABC),   // OP_LOADNIL
    opmode(0, 0, 1, 0, 0, 0, iABC),   // OP_GETUPVAL
    opmode(0, 1, 1, 0, 0, 0, iABx),   // OP_GETGLOBAL
    opmode(0, 0, 1, 1, 0, 1, iABC),   // OP_GETTABLE
    opmode(0, 1, 0, 0, 0, 0, iABx),   // OP_SETGLOBAL
    opmode(0, 0, 0, 0, 0, 0, iABC),   // OP_SETUPVAL
    opmode(0, 0, 0, 1, 1, 0, iABC),   // OP_SETTABLE
    opmode(0, 0, 1, 0, 0, 0, iABC),   // OP_NEWTABLE
    opmode(0, 0, 1, 1, 0, 1, iABC),   // OP_SELF
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_ADD
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_SUB
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_MUL
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_DIV
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_BAND
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_BOR
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_SHL
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_SHR
    opmode(0, 0, 1, 1, 1, 0, iABC),   // OP_POW
    opmode(0, 0, 1, 0, 0, 1, iABC),   // OP_UNM
    opmode(0, 0, 1, 0, 0, 1, iABC),   // OP_NOT
    opmode(0, 0, 1, 0, 0, 1, iABC),   // OP_CONCAT (C is a register too)
    opmode(0, 0, 0, 0, 0, 0, iAsBx),  // OP_JMP
    opmode(1, 0, 0, 1, 1, 0, iABC),   // OP_EQ
    opmode(1, 0, 0, 1, 1, 0, iABC),   // OP_LT
    opmode(1, 0, 0, 1, 1, 0, iABC),   // OP_LE
    opmode(1, 0, 1, 0, 0, 1, iABC),   // OP_TEST
    opmode(0, 0, 0, 0, 0, 0, iABC),   // OP_CALL
    opmode(0, 0, 0, 0, 0, 0, iABC),   // OP_TAILCALL
    opmode(0, 0, 0, 0, 0, 0, iABC),   // OP_RETURN
    opmode(0, 0, 0, 0, 0, 0, iAsBx),  // OP_FORLOOP
    opmode(1, 0, 0, 0, 0, 0, iABC),   // OP_TFORLOOP
    opmode(0, 0, 0, 0, 0, 0, iAsBx),  // OP_TFORPREP
    opmode(0, 0, 0, 0, 0, 0, iABx),   // OP_SETLIST
    opmode(0, 0, 0, 0, 0, 0, iABx),   // OP_SETLISTO
    opmode(0, 0, 0, 0, 0, 0, iABC),   // OP_CLOSE
    opmode(0, 0, 1, 0, 0, 0, iABx),   // OP_CLOSURE
};

const char* const luaP_opnames[NUM_OPCODES] = {
    "MOVE",     "LOADK",    "LOADBOOL", "LOADNIL", "GETUPVAL", "GETGLOBAL", "GETTABLE", "SETGLOBAL",
    "SETUPVAL", "SETTABLE", "NEWTABLE", "SELF",    "ADD",      "SUB",       "MUL",      "DIV",
    "BAND",     "BOR",      "SHL",      "SHR",     "POW",      "UNM",       "NOT",      "CONCAT",
    "JMP",      "EQ",       "LT",       "LE",      "TEST",     "CALL",      "TAILCALL", "RETURN",
    "FORLOOP",  "TFORLOOP", "TFORPREP", "SETLIST", "SETLISTO", "CLOSE",     "CLOSURE",
};
