/*
 * Gives each test a log in a temporary folder and turns particle streams and script expressions
 * into plain values to compare. Describe walks a stream and tries DescribeConstant on each entry
 * first, then the member read, and falls back to the class name. Evaluate works through the
 * system's own Lua state, so it sees whatever that system's scripts have set up.
 */
#include "tests/core/anim/support/ParticleScriptFixture.h"

#include <cmath>
#include <sstream>

#include "core/anim/MemberOperations.h"
#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleInstance.h"
#include "core/anim/ParticleRandom.h"
#include "core/anim/ParticleState.h"
#include "core/anim/PushOperation.h"
#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/settings/Config.h"
#include "lua/lua.h"
#include "tests/support/FileContents.h"

ParticleScriptFixture::ParticleScriptFixture() { SetLogFolder(mLogFolder.Path().c_str()); }

ParticleScriptFixture::~ParticleScriptFixture()
{
    // Logging stops here because the temporary folder is a member, destroyed only after this body
    // has run.
    SetLogFolder(nullptr);
    ClearConfig();
}

std::string ParticleScriptFixture::Log() const { return FileContents(mLogFolder.Path() + "/logfile.txt"); }

namespace {

// A constant as a state pushes it, or empty when the operation is none.
std::string DescribeConstant(TParticleFunction& operation)
{
    if (!dynamic_cast<FPush<float>*>(&operation) && !dynamic_cast<FPush<TVec2>*>(&operation) &&
        !dynamic_cast<FPush<TVec3>*>(&operation) && !dynamic_cast<FPush<TVec4>*>(&operation))
        return "";
    // The push runs on a fresh evaluator, so its value lands in slot 0 with its float count in
    // sizes[0]. A TVec2 of 1 and 2 gives n = 2 and the text "(1,2)", a single float just "1".
    TParticleEvaluator evaluator;
    TParticleInstance particle;
    operation.Evaluate(particle, evaluator);
    uint32_t n = evaluator.stack.sizes[0];
    std::ostringstream text;
    if (n > 1)
        text << "(";
    for (uint32_t i = 0; i < n; ++i)
        text << (i ? "," : "") << evaluator.stack.data[i];
    if (n > 1)
        text << ")";
    return text.str();
}

}  // namespace

std::string ParticleScriptFixture::Describe(const TLuaParticleSystem::TStream& stream)
{
    std::ostringstream text;
    for (const TLuaParticleSystem::TStreamEntry& entry : stream) {
        if (text.tellp() > 0)
            text << " ";
        std::string constant = DescribeConstant(*entry.operation);
        if (!constant.empty()) {
            text << constant;
        } else if (dynamic_cast<FGetParticleParam*>(entry.operation.get())) {
            text << "member";
        } else {
            text << entry.operation->GetClassName();
            if (entry.operandCount > 0)
                text << "/" << int(entry.operandCount);
        }
    }
    return text.str();
}

double ParticleScriptFixture::Evaluate(TLuaParticleSystem& system, const std::string& expression)
{
    lua_State* L = system.GetScriptState();
    // A script that fails returns before the global is read, so the result of an earlier call
    // cannot be taken for this one's.
    if (!system.RunScript(("gTestResult = " + expression).c_str()))
        return NAN;
    lua_pushstring(L, "gTestResult");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // The type is tested exactly because lua_tonumber would also convert a string such as "5";
    // here that gives NaN.
    double value = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : NAN;
    lua_pop(L, 1);
    return value;
}

void ParticleScriptFixture::Seed(uint32_t seed)
{
    if (TRandom* random = GetParticleRandom())
        random->Seed(seed);
}
