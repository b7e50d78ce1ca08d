// The script side of a particle system: its native functions, the compiler
// of expression nodes into streams, and the loading of effect scripts.
#include "core/anim/LuaParticleSystem.h"

#include <algorithm>
#include <cstdint>

#include "core/anim/ArithmeticOperations.h"
#include "core/anim/DebugOperation.h"
#include "core/anim/FadeOperations.h"
#include "core/anim/MemberOperations.h"
#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleLibrary.h"
#include "core/anim/ParticleRandom.h"
#include "core/anim/ParticleRenderer.h"
#include "core/anim/PushOperation.h"
#include "core/anim/RandomOperations.h"
#include "core/anim/TimeOperations.h"
#include "core/anim/VectorOperations.h"
#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/files/VirtualFiles.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"
#include "core/script/Script.h"
#include "core/script/ScriptCode.h"
#include "core/settings/Config.h"
#include "lua/lauxlib.h"
#include "lua/lnumber.h"
#include "lua/lua.h"

namespace {

// A member handle: the signed reference in the low 16 bits, the size in
// floats in the high 16.
uint32_t MakeHandle(int32_t reference, uint32_t size) { return (size & 0xFFFF) << 16 | (uint32_t(reference) & 0xFFFF); }

// The cast to 16 bits brings the sign back: reference −1 with size 3 is packed as 0x0003FFFF, and
// its low half 0xFFFF reads as −1.
int32_t HandleReference(uint32_t handle) { return int16_t(handle & 0xFFFF); }

uint32_t HandleSize(uint32_t handle) { return handle >> 16; }

// lua_tonumber gives 0 for an argument that is missing or no number, so such an argument counts as
// 0 here.
int32_t IntegerArgument(lua_State* L, int index) { return luai_toint32(lua_tonumber(L, index)); }

// Names become script functions through generated text, so only
// identifiers are accepted.
bool IsIdentifier(const TString& name)
{
    const char* text = name.CStr();
    // An empty name or a leading digit would not parse as a function name in the generated text.
    if (!*text || (*text >= '0' && *text <= '9'))
        return false;
    for (; *text; ++text) {
        char c = *text;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

int RandomRange(lua_State* L)
{
    TRandom* random = GetParticleRandom();
    // Without an installed generator the script gets 0, not an error.
    lua_pushnumber(L, random ? random->RandomRange(IntegerArgument(L, 1), IntegerArgument(L, 2)) : 0);
    return 1;
}

int RandomFloat(lua_State* L)
{
    TRandom* random = GetParticleRandom();
    lua_pushnumber(L, random ? DrawParticleUniform(*random) : 0.0f);
    return 1;
}

// The texture of a file name, loaded through the map when it exists.
TTexturePtr FindTexture(TAssetMap& assets, const TString& name)
{
    // The name is added first and looked up afterwards; GetTexture is asked only for a name the
    // map then holds.
    assets.AddAsset(name, nullptr, true);
    return assets.HasAsset(name) ? assets.GetTexture(name) : nullptr;
}

// The first name the search path's patterns make of the name that is a
// file; empty when none is.
TString FindScriptFile(const TString& name)
{
    TString patterns = TLuaParticleSystem::kSearchPath;
    // Patterns are tried from left to right and the first hit wins: "spark.lua" is looked for as
    // "spark.lua", then "assets/spark.lua", then "assets/fx/spark.lua".
    while (patterns.Length() > 0) {
        const int end = patterns.FindChar(';');
        TString candidate = end >= 0 ? patterns.Substring(0, end) : patterns;
        patterns = end >= 0 ? patterns.Substring(end + 1) : TString();
        candidate.Replace("?", name, TString::AllOccurrences);
        if (FileExists(candidate))
            return candidate;
    }
    return TString();
}

struct TCommand {
    const char* name;
    TParticleCreator creator;
};

// These get no script function of their own; they are reached through the "cmd" field of a node
// table.
constexpr TCommand kOperatorCommands[] = {{"assign", FAssign::Create},
                                          {"lt", FLt::Create},
                                          {"le", FLe::Create},
                                          {"add", FAdd::Create},
                                          {"unm", FUnm::Create},
                                          {"mul", FMul::Create},
                                          {"div", FDiv::Create},
                                          {"sub", FSub::Create},
                                          {"index", FIndex::Create},
                                          {"vindex", FVIndex::Create},
                                          {"newindex", FNewIndex::Create}};

// Each of these also becomes a global script function. fLess and fLessEqual build the same
// operations as "lt" and "le": Lua turns the result of a comparison operator into a boolean, so an
// operator cannot hand a node back to the script.
constexpr TCommand kConstructorCommands[] = {{"fTimeScale", FTimeScale::Create},
                                             {"fAge", FAge::Create},
                                             {"fPick", FPick::Create},
                                             {"fFade", FFade::Create},
                                             {"fOpenCycle", FOpenCycle::Create},
                                             {"fClosedCycle", FClosedCycle::Create},
                                             {"fAlpha", FAlpha::Create},
                                             {"fDebug", FDebug::Create},
                                             {"fDistance", FDistance::Create},
                                             {"f2dRadius", F2dRadius::Create},
                                             {"f2dRotation", F2dRotation::Create},
                                             {"fVec", FVec::Create},
                                             {"fRange", FRange::Create},
                                             {"fExpire", FExpire::Create},
                                             {"fLess", FLt::Create},
                                             {"fLessEqual", FLe::Create}};

}  // namespace

// Adapts the system's methods to plain Lua functions. Being nested, it may reach private members;
// the template argument fixes the body to call at compile time, and the binding in the upvalue
// supplies the system at run time.
class TLuaParticleSystem::TScriptBinding {
public:
    // A native acting on the system that set the state up last.
    template <int (*Body)(TLuaParticleSystem&, lua_State*)> static int OnSystem(lua_State* L)
    {
        auto* binding = static_cast<TNativeBinding*>(lua_touserdata(L, lua_upvalueindex(1)));
        // With no system to act on, the native returns no results, which the script sees as nil.
        return binding && binding->system ? Body(*binding->system, L) : 0;
    }

    // A native acting on the system being updated.
    template <int (*Body)(TLuaParticleSystem&, lua_State*)> static int OnUpdater(lua_State* L)
    {
        // The two differ only in a shared state. If system 2 was set up last and system 1 is
        // updating, OnSystem reaches 2 and OnUpdater reaches 1.
        auto* binding = static_cast<TNativeBinding*>(lua_touserdata(L, lua_upvalueindex(1)));
        return binding && binding->updater ? Body(*binding->updater, L) : 0;
    }

    // Takes Count numbers from the second argument on. The array keeps four entries for every
    // Count, the unused ones 0, so the renderer can be handed the same shape each time.
    template <int Count> static int SetRendererOption(TLuaParticleSystem& system, lua_State* L)
    {
        const char* name = lua_tostring(L, 1);
        float values[4] = {};
        for (int i = 0; i < Count; ++i)
            values[i] = float(lua_tonumber(L, 2 + i));
        system.mRenderer->SetOption(name ? TString(name) : TString(), values);
        return 0;
    }

    static int SetNumParticles(TLuaParticleSystem& system, lua_State* L)
    {
        system.SetNumParticles(IntegerArgument(L, 1));
        return 0;
    }

    static int SetTexture(TLuaParticleSystem& system, lua_State* L)
    {
        // A missing name is ignored and the current texture stays.
        if (const char* name = lua_tostring(L, 1))
            system.SetTextureByName(name);
        return 0;
    }

    static int CreateParticles(TLuaParticleSystem& system, lua_State* L)
    {
        system.CreateParticles(float(lua_tonumber(L, 1)));
        return 0;
    }

    static int Allocate(TLuaParticleSystem& system, lua_State* L) { return system.Allocate(L); }

    static int CompileParam(TLuaParticleSystem& system, lua_State* L) { return system.CompileParam(L); }

    static int GetParticleMemberParts(TLuaParticleSystem& system, lua_State* L)
    {
        if (!system.IsMemberHandle(L, 1))
            return 0;
        uint32_t handle = uint32_t(reinterpret_cast<uintptr_t>(lua_touserdata(L, 1)));
        lua_pushnumber(L, HandleReference(handle));
        lua_pushnumber(L, HandleSize(handle));
        return 2;
    }

    static int GetParticleCount(TLuaParticleSystem& system, lua_State* L)
    {
        lua_pushnumber(L, system.GetParticleCount());
        return 1;
    }

    // CompileParam gathers a statement in the pending stream; this native and AccumulateAnimStream
    // decide which stream it ends up in, and both leave the pending stream empty.
    static int AccumulateInitStream(TLuaParticleSystem& system, lua_State*)
    {
        system.AccumulatePending(system.mInitStream, system.mInitDepth, "AccumulateInitStream");
        return 0;
    }

    static int AccumulateAnimStream(TLuaParticleSystem& system, lua_State*)
    {
        system.AccumulatePending(system.mAnimStream, system.mAnimDepth, "AccumulateAnimStream");
        return 0;
    }

    static int Done(TLuaParticleSystem& system, lua_State*)
    {
        // Only raises the flag. The system keeps running until its owner asks IsDone and destroys
        // it.
        system.Done();
        return 0;
    }
};

void TLuaParticleSystem::InitScriptState()
{
    // Everything that refers to the old members goes before the script state does: streams, data
    // members, sizes and records. Data members and creators the game added are dropped too and
    // have to be registered again after this call.
    mPending.clear();
    mAnimStream.clear();
    mInitStream.clear();
    mInitDepth = 0;
    mAnimDepth = 0;
    mDataMembers.clear();
    mMemberSizes.clear();
    mCollection->Clear();
    mParticleBuffer.reset();

    // Has to come before the registrations below, since RegisterCreator runs script text in the
    // state.
    const bool newState = OpenScriptState();

    mCreators.clear();
    for (const TCommand& command : kOperatorCommands)
        mCreators[command.name] = command.creator;
    for (const TCommand& command : kConstructorCommands)
        RegisterCreator(command.name, command.creator);

    // Done for a shared state as well, because it also points the binding at this system. It
    // precedes the library and the renderer's script so that both find the natives in place.
    RegisterNatives();
    if (newState)
        RunScript(kParticleLibrarySource, -1, "particles.lua");

    // Offsets start from 0 right before the renderer's script runs, so its members take the front
    // of the record, which is where CreateParticles copies the renderer's defaults.
    mRecordLength = 0;
    RunScript(mRenderer->GetMemberScript(), -1, "TLuaParticleSystem ParticleRenderer init string");
}

void TLuaParticleSystem::RegisterNatives()
{
    using B = TScriptBinding;
    struct TNative {
        const char* name;
        lua_CFunction function;
    };
    const TNative natives[] = {
        {"SetRendererOption1", B::OnSystem<B::SetRendererOption<1>>},
        {"SetRendererOption2", B::OnSystem<B::SetRendererOption<2>>},
        {"SetRendererOption3", B::OnSystem<B::SetRendererOption<3>>},
        {"SetRendererOption4", B::OnSystem<B::SetRendererOption<4>>},
        {"SetNumParticles", B::OnSystem<B::SetNumParticles>},
        {"_SetTexture", B::OnSystem<B::SetTexture>},
        {"CreateParticles", B::OnUpdater<B::CreateParticles>},
        {"Allocate", B::OnSystem<B::Allocate>},
        {"CompileParam", B::OnSystem<B::CompileParam>},
        {"GetParticleMemberParts", B::OnSystem<B::GetParticleMemberParts>},
        {"GetParticleCount", B::OnSystem<B::GetParticleCount>},
        {"AccumulateInitStream", B::OnSystem<B::AccumulateInitStream>},
        {"AccumulateAnimStream", B::OnSystem<B::AccumulateAnimStream>},
        {"Done", B::OnUpdater<B::Done>},
    };
    mBinding->system = this;
    // Lets CreateParticles and Done work while a script is loading, before any Update has named an
    // updater.
    mBinding->updater = this;
    lua_State* L = mScript->GetState();
    // These two need no binding, as the generator is common to all systems.
    lua_register(L, "RandomRange", RandomRange);
    lua_register(L, "RandomFloat", RandomFloat);
    for (const TNative& native : natives) {
        lua_pushstring(L, native.name);
        // The binding becomes the closure's single upvalue, which OnSystem and OnUpdater read
        // back. It is a light pointer and keeps nothing alive; the registry entry does that.
        lua_pushlightuserdata(L, mBinding);
        lua_pushcclosure(L, native.function, 1);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
}

bool TLuaParticleSystem::DefineNodeFunction(const TString& name, bool registrable, const char* caller)
{
    // The name is pasted into script text below, once as a function name and once inside quotes,
    // so it is checked before any text is made.
    if (!registrable || !IsIdentifier(name)) {
        TraceLog("%s: '%s' refused", caller, name.CStr());
        return false;
    }
    // For fAge this defines "function fAge(...) return CreateValue('fAge',arg); end". CreateValue
    // is looked up only when the function is called, which is why InitScriptState can define these
    // before it runs the library.
    RunScript(TString::Format("function %s(...) return CreateValue('%s',arg); end", name.CStr(), name.CStr()));
    return true;
}

void TLuaParticleSystem::RegisterCreator(const TString& name, TParticleCreator creator)
{
    // A refused name leaves the table as it was; an accepted one replaces an earlier creator of
    // that name.
    if (DefineNodeFunction(name, creator != nullptr, "RegisterCreator"))
        mCreators[name] = creator;
}

void TLuaParticleSystem::RegisterFunction(const TString& name, std::shared_ptr<TParticleFunction> operation)
{
    if (DefineNodeFunction(name, operation != nullptr, "RegisterFunction"))
        mFunctions[name] = std::move(operation);
}

int32_t TLuaParticleSystem::RegisterDataMember(const TString& name, std::shared_ptr<TParticleFunction> operation)
{
    // References run down to -32768 in a handle's 16 bits.
    if (!IsIdentifier(name) || !operation || mDataMembers.size() >= 32768) {
        TraceLog("RegisterDataMember: '%s' refused", name.CStr());
        return 0;
    }
    operation->SetName(name);
    mDataMembers.push_back(operation);
    // Taken after the push, so the first data member is −1 and the second −2. Negative numbers
    // keep them apart from particle members, whose references are offsets from 0 up.
    const int32_t reference = -int32_t(mDataMembers.size());
    // Asked with no operands and a null size list, so an operation registered here must cope with
    // both.
    const uint32_t size = operation->GetResultSize(0, nullptr) & 0xFF;
    lua_State* L = mScript->GetState();
    lua_pushstring(L, name.CStr());
    PushMemberHandle(L, MakeHandle(reference, size));
    // The handle becomes a script global under the name and replaces whatever the script had
    // there.
    lua_settable(L, LUA_GLOBALSINDEX);
    return reference;
}

std::shared_ptr<TParticleFunction> TLuaParticleSystem::CreateFunction(const TString& name)
{
    // Creators come first, so they hide a registered function of the same name. A creator is
    // called anew for each node, while a registered function hands out its one object along with
    // any state it keeps.
    auto creator = mCreators.find(name);
    if (creator != mCreators.end())
        return creator->second();
    auto function = mFunctions.find(name);
    if (function != mFunctions.end()) {
        function->second->SetName(name);
        return function->second;
    }
    Alert(TString::Format("Type not found: %s", name.CStr()));
    return nullptr;
}

void TLuaParticleSystem::Alert(const TString& text)
{
    lua_State* L = mScript->GetState();
    const int top = lua_gettop(L);
    // Looked up at each call, so a script may install its own _ALERT. If there is none, the
    // protected call fails on the nil value and the text goes to the log.
    lua_pushstring(L, "_ALERT");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, text.CStr());
    if (lua_pcall(L, 1, 0, 0) != 0)
        TraceLog("%s", text.CStr());
    // A failed call leaves its error value on the stack; this removes it.
    lua_settop(L, top);
}

void TLuaParticleSystem::PushMemberHandle(lua_State* L, uint32_t handle)
{
    lua_pushboxedpointer(L, reinterpret_cast<void*>(uintptr_t(handle)));
    lua_pushstring(L, "ParticleMemberMT");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_setmetatable(L, -2);
}

bool TLuaParticleSystem::IsMemberHandle(lua_State* L, int index)
{
    // lua_getmetatable pushes nothing when there is no metatable, so the early return leaves the
    // stack balanced.
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        return false;
    lua_pushstring(L, "ParticleMemberMT");
    lua_gettable(L, LUA_GLOBALSINDEX);
    // Compares identity and calls no metamethod; userdata of other kinds carry another table and
    // fail here.
    bool member = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return member;
}

int TLuaParticleSystem::Allocate(lua_State* L)
{
    const int32_t size = IntegerArgument(L, 1);
    // The record length is kept in one byte: with 253 floats in use a member of 2 still fits, one
    // of 3 does not. A refused member gives the script nil.
    if (size < 1 || size > 4 || mRecordLength + size > 255) {
        TraceLog("Allocate: a member of %d floats refused (%d of 255 floats in use)", size, mRecordLength);
        return 0;
    }
    // The reference is the offset of the member's first float. Sizes 2 and 3 allocated in turn get
    // the references 0 and 2 and leave a record of 5 floats.
    const int32_t reference = mRecordLength;
    mRecordLength = uint8_t(mRecordLength + size);
    mMemberSizes.push_back(uint8_t(size));
    // Existing records have the old length and no room for the new member, so the buffer is made
    // again for the same number of particles.
    if (mCollection->GetCapacity() > 0) {
        TraceLog("Allocate: a member added after SetNumParticles; the particles start over");
        ResizeBuffer(mCollection->GetCapacity());
    }
    PushMemberHandle(L, MakeHandle(reference, uint32_t(size)));
    return 1;
}

void TLuaParticleSystem::AccumulatePending(TStream& stream, uint32_t& depth, const char* caller)
{
    // Entries frame their operands as the evaluator does: one that finds
    // too few on the stack takes none.
    uint32_t slots = depth;
    // The peak matters, not the final height: a statement may need many slots on the way and leave
    // none. For two pushes and an add from depth 0 the slots go 1, 2, then 0 and back to 1, with a
    // peak of 2.
    uint32_t most = depth;
    for (const TStreamEntry& entry : mPending) {
        if (entry.operandCount <= slots)
            slots -= entry.operandCount;
        if (entry.leavesResult)
            most = std::max(most, ++slots);
    }
    if (most > TParticleEvaluator::kStackSlots) {
        TraceLog("%s: a statement needing %u stack slots is dropped (the stack holds %u)", caller, most,
                 TParticleEvaluator::kStackSlots);
    } else {
        stream.insert(stream.end(), mPending.begin(), mPending.end());
        // What a statement leaves stays on the stack while later ones of the same stream run, so
        // the next check starts from this height. A dropped statement leaves the depth unchanged.
        depth = slots;
    }
    // Emptied in both cases, or a dropped statement would become the start of the next one.
    mPending.clear();
}

int TLuaParticleSystem::CompileParam(lua_State* L)
{
    int size = Compile(L, 1);
    // No result tells the script that nothing was compiled. A size of 0 is still returned as a
    // number: fDebug compiles but leaves no value.
    if (size < 0)
        return 0;
    lua_pushnumber(L, size);
    return 1;
}

// The index must be an absolute stack position, because the pushes below would shift a relative
// one. Entries are appended in postfix order, operands before the operation that consumes them.
int TLuaParticleSystem::Compile(lua_State* L, int index)
{
    // Goes by the actual type, so a string such as "5" is not taken for a number and compiles to
    // nothing.
    switch (lua_type(L, index)) {
    case LUA_TNUMBER:
        mPending.push_back({std::make_shared<FPush<float>>(float(lua_tonumber(L, index))), 0, true});
        return 1;
    case LUA_TUSERDATA: {
        if (!IsMemberHandle(L, index))
            return -1;
        uint32_t handle = uint32_t(reinterpret_cast<uintptr_t>(lua_touserdata(L, index)));
        mPending.push_back({std::make_shared<FGetParticleParam>(handle), 0, HandleSize(handle) > 0});
        return int(HandleSize(handle));
    }
    case LUA_TTABLE:
        break;
    default:
        return -1;
    }

    const int n = luaL_getn(L, index);
    // Stays true for an empty table, which without a command then ends in the refusal below.
    bool allNumbers = true;
    for (int i = 1; i <= n && allNumbers; ++i) {
        lua_rawgeti(L, index, i);
        allNumbers = lua_type(L, -1) == LUA_TNUMBER;
        lua_pop(L, 1);
    }
    lua_pushstring(L, "cmd");
    lua_rawget(L, index);
    // Kept apart from the command text: a "cmd" that is no string leaves the text empty but still
    // rules out the plain vector, and the table is then compiled as fVec.
    const bool hasCommand = !lua_isnil(L, -1);
    const char* cmd = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    // Filled before the pop, since the pointer from lua_tostring is only sure to last while the
    // value is on the stack.
    TString command = cmd ? cmd : "";
    lua_pop(L, 1);

    // A table of constants becomes one push: {1, 2, 3} takes a single entry and a single stack
    // slot, not three pushes and an fVec.
    if (!hasCommand && allNumbers) {
        float v[4] = {};
        // Bounded by the array as well as by n; a longer table reads four numbers and is then
        // refused by the switch.
        for (int i = 1; i <= n && i <= 4; ++i) {
            lua_rawgeti(L, index, i);
            v[i - 1] = float(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
        switch (n) {
        case 2:
            mPending.push_back({std::make_shared<FPush<TVec2>>(TVec2(v[0], v[1])), 0, true});
            return 2;
        case 3:
            mPending.push_back({std::make_shared<FPush<TVec3>>(TVec3(v[0], v[1], v[2])), 0, true});
            return 3;
        case 4:
            mPending.push_back({std::make_shared<FPush<TVec4>>(TVec4(v[0], v[1], v[2], v[3])), 0, true});
            return 4;
        default:
            // "Value" makes such a table; a script wants a plain number.
            TraceLog("CompileParam: a table of %d numbers is no vector, nothing compiled", n);
            return -1;
        }
    }

    if (command.Length() == 0) {
        // A table without a command that mixes numbers and nodes, such as {1, fAge()}, is a vector
        // built at run time, with the table itself as its operand list.
        command = "fVec";
        lua_pushvalue(L, index);
    } else {
        lua_pushstring(L, "params");
        lua_rawget(L, index);
        // A command without a parameter table is compiled with no operands. Either way exactly one
        // table is now on top, which the pop after CompileNode removes.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
        }
    }
    int size = CompileNode(L, lua_gettop(L), command, luaL_getn(L, -1));
    lua_pop(L, 1);
    return size;
}

int TLuaParticleSystem::CompileNode(lua_State* L, int operands, const TString& command, int operandCount)
{
    // Remembers where this node's entries begin, so that a failure can take back the operands
    // already appended.
    const size_t start = mPending.size();
    // An operand count must fit the entry's byte.
    if (operandCount > 255) {
        TraceLog("CompileParam: '%s' with %d operands refused", command.CStr(), operandCount);
        return -1;
    }
    // The script function compiles the operands, which appends their entries to the pending
    // stream, and returns a table of their sizes. For "mul" with {1, 2} and 3 the stream gets a
    // TVec2 push and a float push, and FMul with two operands follows below.
    lua_pushstring(L, "CompileParameters");
    lua_gettable(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, operands);
    lua_call(L, 1, 1);

    // Has room for the largest count let through above. Sizes stay 0 when the script returns no
    // table, and an entry that is no number also reads as 0.
    uint8_t sizes[255] = {};
    if (lua_istable(L, -1)) {
        for (int i = 1; i <= operandCount; ++i) {
            lua_rawgeti(L, -1, i);
            sizes[i - 1] = uint8_t(luai_toint32(lua_tonumber(L, -1)));
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);

    std::shared_ptr<TParticleFunction> operation = CreateFunction(command);
    if (!operation) {
        // Operands left behind would become the operands of the node above.
        mPending.resize(start);
        return -1;
    }
    const uint8_t count = uint8_t(operandCount);
    // Worked out before the operation is moved into the stream. A size of 0 marks the entry as
    // leaving nothing, which AccumulatePending relies on when it counts slots.
    const int size = operation->GetResultSize(count, sizes);
    mPending.push_back({std::move(operation), count, size > 0});
    return size;
}

void TLuaParticleSystem::SetTextureByName(const TString& name)
{
    TAssetMap assets;
    TTexturePtr texture = FindTexture(assets, name);
    // The directory already ends in a slash or is empty, so it can be put straight before the
    // name.
    if (!texture && mScriptDir.Length() > 0)
        texture = FindTexture(assets, mScriptDir + name);
    if (texture)
        mRenderer->SetTexture(texture);
    else
        TraceLog("TLuaParticleSystem::SetTexture: no texture %s", name.CStr());
}

bool TLuaParticleSystem::LoadScript(const TString& name)
{
    // Reset before the script runs, because the script may already create particles while it
    // loads.
    mCreateAccumulator = 0;
    if (name.Find(".lua") < 0) {
        RunScript(name);
    } else {
        const TString file = FindScriptFile(name);
        if (file.Length() == 0) {
            TAssetManager::LogOnce("TLuaParticleSystem::LoadScript: no script file %s", name.CStr());
            // Leaves the script code, its directory and the done flag as they were.
            return false;
        }
        const int slash = file.FindChar('/', TString::Backwards);
        // Keeps the slash: "assets/fx/spark.lua" gives "assets/fx/", and a file without a slash
        // gives an empty directory.
        const TString scriptDir = slash >= 0 ? file.Substring(0, slash + 1) : TString();
        TString error;
        std::shared_ptr<TScriptCode> code = TScriptCode::Get(file, scriptDir + kSearchPath, &error);
        if (!code) {
            TAssetManager::LogOnce("TLuaParticleSystem::LoadScript: %s", error.CStr());
            return false;
        }
        // Both are set before the run, as the script may name textures that are looked for beside
        // the file.
        mScriptCode = std::move(code);
        mScriptDir = scriptDir;
        RunScript(mScriptCode->GetCode(), mScriptCode->GetLength(), file.CStr());
    }
    if (mUsesSharedState)
        RunScript(TString::Format("Update%d=Update", mInstanceNumber));
    // Cleared after the script has run, so a Done called during loading does not end the effect.
    mDone = false;
    return true;
}
