// Builds an effect script from the bytes (members of any size, Init and Anim
// statements over random expression trees, counts of particles, creation
// requests) and runs it: loaded, then a few updates with particles made
// between them. The grammar has no loops, so every script ends. The
// compiler must refuse what it cannot place and the particles' records
// must never be passed (the sanitizers watch the buffer).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/anim/LuaParticleSystem.h"
#include "core/anim/ParticleRandom.h"
#include "core/base/Log.h"
#include "core/base/Random.h"
#include "fuzz/input_reader_fuzz_support.h"

namespace {

// Pasted as source text, so the extremes are expressions the script evaluates: (0/0) yields NaN
// and (1/0) infinity. Their parentheses keep each a single operand inside a larger expression.
const char* const kNumbers[] = {"0",   "1",  "-1",   "0.5",   "2",     "3",     "4",    "255",
                                "256", "-3", "1e30", "-1e30", "(0/0)", "(1/0)", "1000", "0.016"};
const char* const kMembers[] = {"pPosition", "pUp", "pScale", "pColor", "pFrame", "pA", "pB", "pVelocity"};
const char* const kFunctions[] = {"fTimeScale", "fAge",    "fPick",     "fFade",      "fOpenCycle",  "fClosedCycle",
                                  "fAlpha",     "fDebug",  "fDistance", "f2dRadius",  "f2dRotation", "fVec",
                                  "fRange",     "fExpire", "fLess",     "fLessEqual", "fGreater",    "fGreaterEqual"};
const char* const kCommands[] = {"assign", "lt",    "le",     "add",      "unm",   "mul", "div",
                                 "sub",    "index", "vindex", "newindex", "fNone", ""};
const char* const kOperators[] = {" + ", " - ", " * ", " / "};
// Allocation sizes as text, with zero, a negative and a far too large one among the ordinary
// widths.
const char* const kSizes[] = {"1", "2", "3", "4", "0", "5", "300", "-1"};
const char* const kCounts[] = {"0", "1", "7", "64", "-5", "2000000000"};

// Declared ahead because List and Expression call each other.
std::string Expression(TFuzzReader& in, int depth);

// Joins 0 to most expressions with commas. Once the input has ended the count byte reads 0, so the
// list comes out empty.
std::string List(TFuzzReader& in, int depth, int most)
{
    std::string list;
    int count = in.Byte() % (most + 1);
    for (int i = 0; i < count; ++i)
        list += (i ? ", " : "") + Expression(in, depth + 1);
    return list;
}

std::string Expression(TFuzzReader& in, int depth)
{
    // Past depth 5, or with no input left, only the two leaf kinds remain, which ends the
    // recursion. At depth 6 a byte of 9 gives 9 % 2 = 1, a member name; at depth 5 it gives 9 % 11
    // = 9, a CreateValue call.
    int kind = depth > 5 || in.AtEnd() ? in.Byte() % 2 : in.Byte() % 11;
    switch (kind) {
    case 0:
        return in.Pick(kNumbers);
    case 1:
        return in.Pick(kMembers);
    case 2:
        return std::string("Vec2(") + in.Pick(kNumbers) + ", " + in.Pick(kNumbers) + ")";
    case 3:
        return std::string("Color(") + in.Pick(kNumbers) + ", " + in.Pick(kNumbers) + ", " + in.Pick(kNumbers) + ", " +
               in.Pick(kNumbers) + ")";
    case 4:
        return "(" + Expression(in, depth + 1) + in.Pick(kOperators) + Expression(in, depth + 1) + ")";
    case 5:
        return "(-" + Expression(in, depth + 1) + ")";
    case 6:
        // The parentheses let any expression be indexed, even a bare number, which Lua's grammar
        // would otherwise refuse.
        return "(" + Expression(in, depth + 1) + ")[" + in.Pick(kNumbers) + "]";
    case 7:
        return std::string(in.Pick(kFunctions)) + "(" + List(in, depth, 5) + ")";
    case 8:
        return "{" + List(in, depth, 5) + "}";
    case 9:
        return std::string("CreateValue('") + in.Pick(kCommands) + "', {" + List(in, depth, 4) + "})";
    default:
        return std::string("Value(") + in.Pick(kNumbers) + ")";
    }
}

std::string Statement(TFuzzReader& in)
{
    // Takes at least this one byte, which is what makes the caller's loop over the input end.
    // Member animations hold two of the eight choices, so they turn up twice as often.
    switch (in.Byte() % 8) {
    case 0:
        return std::string(in.Pick(kMembers)) + " = Allocate(" + in.Pick(kSizes) + ")";
    case 1:
        return std::string(in.Pick(kMembers)) + ":Init(" + Expression(in, 0) + ")";
    case 2:
    case 3:
        return std::string(in.Pick(kMembers)) + ":Anim(" + Expression(in, 0) + ")";
    case 4:
        return "Anim(" + Expression(in, 0) + ")";
    case 5:
        return std::string("SetNumParticles(") + in.Pick(kCounts) + ")";
    case 6:
        return std::string("SetUpGravity(") + in.Pick(kNumbers) + ")";
    default:
        return std::string("CreateParticles(") + in.Pick(kNumbers) + ")";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        SetLogFolder(nullptr);
        return true;
    }();
    (void)quiet;
    TFuzzReader in(data, size);
    // Sets a particle count up front, so a script whose bytes never choose SetNumParticles still
    // has one.
    std::string script = "SetNumParticles(16)\n";
    while (!in.AtEnd())
        script += Statement(in) + "\n";
    script += "function Update(s) CreateParticles(3) end\n";

    TLuaParticleSystem system;
    // Reseeded for every input, before the script can draw from it, so that a run doesn't depend
    // on the draws of earlier ones.
    GetParticleRandom()->Seed(1);
    system.LoadScript(script.c_str());
    for (int i = 0; i < 4; ++i)
        system.Update(16);
    return 0;
}
