// Parser of script source: one pass over the tokens, emitting register-based
// code for the virtual machine through the code generator (lcode).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua/llex.h"
#include "lua/lopcodes.h"

struct lua_State;
struct Proto;

// A compiled function before it becomes a prototype of the state: what the
// code generator builds, owned by the compilation so that an error anywhere
// leaves nothing behind.
struct CompiledFunction {
    struct Constant {
        enum Kind { Nil, Number, String, WideString } kind = Nil;
        double number = 0;
        std::string string;
        std::u16string wide;
    };
    struct LocalVariable {
        std::string name;
        int startpc = 0;  // first instruction where the variable is active
        int endpc = 0;    // first instruction where it is dead
    };

    std::string source;
    int lineDefined = 0;
    int nups = 0;
    int numparams = 0;
    int is_vararg = 0;
    bool needsarg = false;  // the body names `arg', the table of the extra arguments
    int maxstacksize = 2;   // registers 0 and 1 are always valid
    std::vector<Instruction> code;
    std::vector<int> lineinfo;  // source line of each instruction
    std::vector<Constant> k;
    std::vector<std::unique_ptr<CompiledFunction>> p;  // nested functions
    std::vector<LocalVariable> locvars;
    std::vector<std::string> upvalues;  // upvalue names
};

// Kinds of expression descriptors, in this order.
enum expkind {
    VVOID,  // no value
    VNIL,
    VTRUE,
    VFALSE,
    VK,          // info = index of the constant
    VLOCAL,      // info = local register
    VUPVAL,      // info = index of the upvalue
    VGLOBAL,     // info = constant index of the name
    VINDEXED,    // info = table register, aux = key RK
    VJMP,        // info = instruction pc of the test's jump
    VRELOCABLE,  // info = pc of an instruction whose A may be set
    VNONRELOC,   // info = result register
    VCALL        // info = pc of the call
};

struct expdesc {
    expkind k = VVOID;
    int info = 0;
    int aux = 0;
    int t = -1;  // patch list of "exit when true"
    int f = -1;  // patch list of "exit when false"
};

constexpr int MAXVARS = 200;       // locals per function
constexpr int MAXUPVALUES = 32;    // upvalues per function
constexpr int MAXPARAMS = 100;     // parameters per function
constexpr int MAXLOOPLEVEL = 100;  // highest loop level of break/continue
constexpr int MAXEXPWHILE = 100;   // instructions of a `while' condition
constexpr int MAXSYNTAXLEVELS = 200;

struct BlockCnt {
    BlockCnt* previous = nullptr;
    int breaklist = -1;        // jumps that leave the loop
    int continuelist = -1;     // jumps to the loop's next iteration
    int nactvar = 0;           // active locals outside the block
    bool upval = false;        // some local of the block is an upvalue
    bool isbreakable = false;  // the block is a loop
};

// State of the function being compiled.
struct FuncState {
    CompiledFunction* f = nullptr;
    FuncState* prev = nullptr;  // enclosing function
    LexState* ls = nullptr;
    BlockCnt* bl = nullptr;  // innermost block
    int pc = 0;              // next instruction
    int lasttarget = -1;     // pc of the last jump target
    int jpc = -1;            // jumps pending to pc
    int freereg = 0;         // first free register
    int nactvar = 0;         // active locals
    expdesc upvalues[MAXUPVALUES];
    int actvar[MAXVARS];  // locvars index of each active local
    // constant lookup, so that each value is stored once
    std::unordered_map<double, int> numberK;
    std::unordered_map<const std::string*, int> stringK;
    std::map<std::u16string, int> wideK;
    int nilK = -1;
};

// Compiles a chunk into its main function; throws SyntaxError.
std::unique_ptr<CompiledFunction> luaY_compile(ZIO* z, const std::string& chunkname);

// Compiles a chunk into a prototype of the state (called by the protected
// parser); errors are raised as script errors of status 3 (4 for memory).
Proto* luaY_parser(lua_State* L, ZIO* z, Mbuffer* buff);
