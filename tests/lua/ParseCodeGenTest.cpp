// Instructions the code generator emits for small chunks.
#include <gtest/gtest.h>

#include "tests/lua/ParseTestSupport.h"

using namespace parse_test;

namespace {

constexpr int K = MAXSTACK;  // RK operand of constant 0

std::string op(OpCode o, int a, int b, int c)
{
    return std::string(luaP_opnames[o]) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) +
           "\n";
}
std::string op(OpCode o, int a, int bx)
{
    return std::string(luaP_opnames[o]) + " " + std::to_string(a) + " " + std::to_string(bx) + "\n";
}

}  // namespace

TEST(ParseCodeGen, OpcodeNumbering)
{
    EXPECT_EQ(OP_DIV, 15);
    EXPECT_EQ(OP_BAND, 16);
    EXPECT_EQ(OP_SHR, 19);
    EXPECT_EQ(OP_POW, 20);
    EXPECT_EQ(OP_RETURN, 31);
    EXPECT_EQ(OP_CLOSURE, 38);
    const Instruction i = CREATE_ABC(OP_ADD, 3, 260, 5);
    EXPECT_EQ(i, (3u << 24) | (260u << 15) | (5u << 6) | 12u);
    EXPECT_EQ(GETARG_sBx(CREATE_AsBx(OP_JMP, 0, -131071)), -131071);
    EXPECT_EQ(GETARG_Bx(CREATE_AsBx(OP_JMP, 0, 0)), 131071);
}

TEST(ParseCodeGen, BitwiseOperatorsBindTighterThanArithmetic)
{
    // locals a, b, c in registers 0..2
    const struct {
        std::string expr;
        std::string code;
    } cases[] = {
        // & binds tighter than +: a + (b & c)
        {"a + b & c", op(OP_BAND, 3, 1, 2) + op(OP_ADD, 3, 0, 3)},
        // & | << >> group to the left
        {"a & b | c", op(OP_BAND, 3, 0, 1) + op(OP_BOR, 3, 3, 2)},
        {"a << b >> c", op(OP_SHL, 3, 0, 1) + op(OP_SHR, 3, 3, 2)},
        // unary minus takes priority 8: (-a) & b, but -(a ^ b)
        {"-a & b", op(OP_UNM, 3, 0, 0) + op(OP_BAND, 3, 3, 1)},
        {"-a ^ b", op(OP_POW, 3, 0, 1) + op(OP_UNM, 3, 3, 0)},
        // ^ is right associative: a ^ (b ^ c)
        {"a ^ b ^ c", op(OP_POW, 3, 1, 2) + op(OP_POW, 3, 0, 3)},
        // shifting binds tighter than concatenation
        {"a << 1 .. b", op(OP_SHL, 3, 0, K) + op(OP_MOVE, 4, 1, 0) + op(OP_CONCAT, 3, 3, 4)},
        // constants are RK operands; only -constant is folded
        {"2 ^ 3 * a", op(OP_POW, 3, K, K + 1) + op(OP_MUL, 3, 3, 0)},
        {"a .. b .. c", op(OP_MOVE, 3, 0, 0) + op(OP_MOVE, 4, 1, 0) + op(OP_MOVE, 5, 2, 0) + op(OP_CONCAT, 3, 3, 5)},
    };
    for (const auto& c : cases) {
        const std::string code = listing("local a, b, c; local x = " + c.expr);
        EXPECT_EQ(code, op(OP_LOADNIL, 0, 2, 0) + c.code + op(OP_RETURN, 0, 1, 0)) << c.expr;
    }
}

TEST(ParseCodeGen, NegativeConstantIsFolded)
{
    const auto f = compile("local x = -1.5");
    EXPECT_EQ(listing(*f), op(OP_LOADK, 0, 1) + op(OP_RETURN, 0, 1, 0));
    EXPECT_EQ(f->k[1].number, -1.5);
}

TEST(ParseCodeGen, ConstructorSizeHints)
{
    const struct {
        std::string constructor;
        int arrayFb;  // B: floating-byte array size
        int hashLog;  // C: floor(log2(hash size)) + 1
    } cases[] = {
        {"{}", 0, 0},
        {"{&16}", 0, 5},
        {"{&0 &100}", luaP_int2fb(100), 0},
        {"{&4 &2, 1, 2, 3}", 3, 3},
        {"{&1; x = 1, y = 2, z = 3}", 0, 2},
        {"{1, 2, [3] = 3, a = 4}", 2, 2},
        {"{&2.9 &7.9}", 7, 2},
    };
    for (const auto& c : cases) {
        const auto f = compile("local t = " + c.constructor);
        const Instruction i = f->code[0];
        ASSERT_EQ(GET_OPCODE(i), OP_NEWTABLE) << c.constructor;
        EXPECT_EQ(GETARG_B(i), c.arrayFb) << c.constructor;
        EXPECT_EQ(GETARG_C(i), c.hashLog) << c.constructor;
    }
    EXPECT_GE(luaP_fb2int(luaP_int2fb(100)), 100);
    // {a & b} is an expression, not a hint
    EXPECT_EQ(listing("local a, b; local t = {a & b}"), op(OP_LOADNIL, 0, 1, 0) + op(OP_NEWTABLE, 2, 1, 0) +
                                                            op(OP_BAND, 3, 0, 1) + op(OP_SETLIST, 2, 0) +
                                                            op(OP_RETURN, 0, 1, 0));
    EXPECT_EQ(compileError("t = {&x}"), "test:1: size expected following & (line 1) near `x'");
    EXPECT_EQ(compileError("t = {&1 &\n}"), "test:2: size expected following & (line 2) near `}'");
}

TEST(ParseCodeGen, ListItemsAreStoredInBatches)
{
    std::string items;
    for (int i = 1; i <= 70; i++)
        items += std::to_string(i) + ",";
    const auto f = compile("local t = {" + items + "f()}");
    std::vector<std::string> stores;
    for (Instruction i : f->code) {
        if (GET_OPCODE(i) == OP_SETLIST || GET_OPCODE(i) == OP_SETLISTO) {
            stores.push_back(std::string(luaP_opnames[GET_OPCODE(i)]) + " " + std::to_string(GETARG_Bx(i)));
        }
    }
    EXPECT_EQ(stores, (std::vector<std::string>{"SETLIST 31", "SETLIST 63", "SETLISTO 70"}));
    EXPECT_EQ(GETARG_B(f->code[0]), luaP_int2fb(71));
}

TEST(ParseCodeGen, CallsAndReturns)
{
    // a tail call, then the return that follows it
    EXPECT_EQ(listing("return f(1)"), op(OP_GETGLOBAL, 0, 0) + op(OP_LOADK, 1, 1) + op(OP_TAILCALL, 0, 2, 0) +
                                          op(OP_RETURN, 0, 0, 0) + op(OP_RETURN, 0, 1, 0));
    // method call: SELF with the name as a constant, open results passed on
    EXPECT_EQ(listing("local o; o:m(g())"), op(OP_LOADNIL, 0, 0, 0) + op(OP_SELF, 1, 0, K) + op(OP_GETGLOBAL, 3, 1) +
                                                op(OP_CALL, 3, 1, 0) + op(OP_CALL, 1, 0, 1) + op(OP_RETURN, 0, 1, 0));
    // multiple assignment evaluates all values before storing
    EXPECT_EQ(listing("local a, b; a, b = b, a"), op(OP_LOADNIL, 0, 1, 0) + op(OP_MOVE, 2, 1, 0) +
                                                      op(OP_MOVE, 1, 0, 0) + op(OP_MOVE, 0, 2, 0) +
                                                      op(OP_RETURN, 0, 1, 0));
    // values go to the last target first: a table in a local assigned there
    // is copied before, so that t.x still means the old table
    EXPECT_EQ(listing("local t; t.x, t = 1, 2"), op(OP_LOADNIL, 0, 0, 0) + op(OP_MOVE, 1, 0, 0) + op(OP_LOADK, 2, 1) +
                                                     op(OP_LOADK, 0, 2) + op(OP_SETTABLE, 1, K, 2) +
                                                     op(OP_RETURN, 0, 1, 0));
}

TEST(ParseCodeGen, FunctionsUpvaluesAndVarargs)
{
    const auto f = compile("local x; function g(a, ...) return function() return x, a, arg end end");
    ASSERT_EQ(f->p.size(), 1u);
    const CompiledFunction& g = *f->p[0];
    EXPECT_EQ(g.numparams, 1);
    EXPECT_EQ(g.is_vararg, 1);
    EXPECT_EQ(g.nups, 1);
    ASSERT_EQ(g.p.size(), 1u);
    const CompiledFunction& inner = *g.p[0];
    EXPECT_EQ(inner.upvalues, (std::vector<std::string>{"x", "a", "arg"}));
    // g passes its upvalue x on and captures its locals a and arg
    EXPECT_EQ(listing(g), op(OP_CLOSURE, 2, 0) + op(OP_GETUPVAL, 0, 0, 0) + op(OP_MOVE, 0, 0, 0) +
                              op(OP_MOVE, 0, 1, 0) + op(OP_RETURN, 2, 2, 0) + op(OP_RETURN, 0, 1, 0));
}

TEST(ParseCodeGen, WideStringLiteralsAreConstantsOfTheirOwnType)
{
    const auto f = compile("t = {[L\"k\"] = L\"v\", k = \"v\", L\"k\"}");
    std::vector<std::string> kinds;
    for (const auto& k : f->k) {
        kinds.push_back(k.kind == CompiledFunction::Constant::WideString
                            ? "L" + std::string(k.wide.begin(), k.wide.end())
                            : k.string);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"t", "Lk", "Lv", "k", "v"}));
}

TEST(ParseCodeGen, WhileConditionIsTestedAtTheBottom)
{
    EXPECT_EQ(listing("local x = 0; while x < 10 do x = x + 1 end"),
              op(OP_LOADK, 0, 0) + op(OP_JMP, 0, 1) + op(OP_ADD, 0, 0, K + 2) + op(OP_LT, 1, 0, K + 1) +
                  op(OP_JMP, 0, -3) + op(OP_RETURN, 0, 1, 0));
}
