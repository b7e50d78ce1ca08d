/*
 * Runs a particle system's life outside the script compiler: its script state, its particle
 * records and the frame update. CreateParticles takes free records and runs the init stream over
 * them; Update calls the script first and then runs the anim stream over the live records, handing
 * back those whose alive flag was cleared. What systems have in common sits in sGlobals under two
 * counts, one of systems for the random generator and one of users for the shared script, and
 * whoever brings a count to zero frees what it guards.
 */
#include "core/anim/LuaParticleSystem.h"

#include <cmath>
#include <cstring>
#include <new>
#include <random>

#include "core/anim/2dParticleRenderer.h"
#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleInstance.h"
#include "core/anim/ParticleRandom.h"
#include "core/anim/ParticleRenderer.h"
#include "core/base/Log.h"
#include "core/base/Random.h"
#include "core/runtime/Platform.h"
#include "core/script/Script.h"
#include "core/script/ScriptCode.h"
#include "core/settings/Config.h"
#include "lua/lua.h"
#include "lua/lualib.h"

namespace {

// What every system shares.
struct TSharedParticleGlobals {
    int32_t systems = 0;
    // The generator, when the systems made it (a test may install its own).
    TRandom* ownRandom = nullptr;
    TScript* sharedScript = nullptr;
    void* sharedBinding = nullptr;
    int32_t sharedUsers = 0;
    // Only counts up, so a later system does not take over the "Update<n>" name of an earlier one.
    int32_t nextInstance = 0;
};

TSharedParticleGlobals sGlobals;

void SeedFromNewGuid(TRandom& random)
{
    uint32_t words[4] = {};
    uint8_t guid[16] = {};
    TPlatform* platform = TPlatform::GetInstance();
    if (platform && platform->CreateGuid(guid)) {
        // Each word takes four bytes, lowest first: 1, 2, 0, 0 gives 513.
        for (int w = 0; w < 4; ++w)
            words[w] = uint32_t(guid[4 * w]) | uint32_t(guid[4 * w + 1]) << 8 | uint32_t(guid[4 * w + 2]) << 16 |
                       uint32_t(guid[4 * w + 3]) << 24;
    } else {
        // Without a platform, or when it makes no GUID, the seed comes from the system's random
        // device.
        std::random_device device;
        for (uint32_t& word : words)
            word = device();
    }
    random.SeedByArray(words, 4);
}

}  // namespace

TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer* renderer)
    : mOwnsRenderer(renderer == nullptr), mRenderer(renderer ? renderer : new T2dParticleRenderer()),
      mCollection(std::make_unique<TParticleCollection>())
{
    // A generator installed beforehand is left in place and is not deleted here later, as
    // ownRandom then stays null.
    if (!GetParticleRandom()) {
        sGlobals.ownRandom = new TRandom();
        SeedFromNewGuid(*sGlobals.ownRandom);
        SetParticleRandom(sGlobals.ownRandom);
    }
    ++sGlobals.systems;
    if (IsEnabled("lpsonescript"))
        mInstanceNumber = sGlobals.nextInstance++;
    InitScriptState();
}

TLuaParticleSystem::~TLuaParticleSystem()
{
    if (--sGlobals.systems == 0 && sGlobals.ownRandom) {
        // Uninstalled only while it is still the current one, so that a generator installed since
        // then survives.
        if (GetParticleRandom() == sGlobals.ownRandom)
            SetParticleRandom(nullptr);
        delete sGlobals.ownRandom;
        sGlobals.ownRandom = nullptr;
    }
    ReleaseScriptState();
    // The collection was given pointers into the buffer, so it goes first.
    mCollection.reset();
    mParticleBuffer.reset();
    if (mOwnsRenderer)
        delete mRenderer;
}

bool TLuaParticleSystem::OpenScriptState()
{
    const bool oneScript = IsEnabled("lpsonescript");
    if (oneScript && sGlobals.sharedScript) {
        // A system already on the shared state is not counted again when it starts over; one that
        // comes from a state of its own gives that up first.
        if (!mUsesSharedState) {
            ReleaseScriptState();
            ++sGlobals.sharedUsers;
        }
        mScript = sGlobals.sharedScript;
        mBinding = static_cast<TNativeBinding*>(sGlobals.sharedBinding);
        mUsesSharedState = true;
        return false;
    }
    ReleaseScriptState();
    mScript = new TScript();
    lua_State* L = mScript->GetState();
    const int top = lua_gettop(L);
    luaopen_math(L);
    // Anchored in the registry under its own address; the natives find it
    // in their upvalue.
    mBinding = new (lua_newuserdata(L, sizeof(TNativeBinding))) TNativeBinding();
    lua_pushlightuserdata(L, mBinding);
    // The userdata was pushed before its key, and lua_settable wants the key below the value. The
    // registry entry is what keeps the binding from being collected.
    lua_insert(L, -2);
    lua_settable(L, LUA_REGISTRYINDEX);
    // This table's identity marks member handles: PushMemberHandle attaches it and IsMemberHandle
    // compares with it.
    lua_pushstring(L, "ParticleMemberMT");
    lua_newtable(L);
    lua_settable(L, LUA_GLOBALSINDEX);
    lua_settop(L, top);
    if (oneScript) {
        sGlobals.sharedScript = mScript;
        sGlobals.sharedBinding = mBinding;
        sGlobals.sharedUsers = 1;
        mUsesSharedState = true;
    }
    return true;
}

void TLuaParticleSystem::ReleaseScriptState()
{
    if (!mScript)
        return;
    if (mUsesSharedState && mScript == sGlobals.sharedScript) {
        // The last user deletes the state, and the binding in its registry goes with it.
        if (--sGlobals.sharedUsers == 0) {
            delete mScript;
            sGlobals.sharedScript = nullptr;
            sGlobals.sharedBinding = nullptr;
        } else {
            // The state lives on for other systems, and its natives test these pointers for null
            // before they act.
            if (mBinding->system == this)
                mBinding->system = nullptr;
            if (mBinding->updater == this)
                mBinding->updater = nullptr;
            RunScript(TString::Format("Update%d=nil", mInstanceNumber));
            // A threshold of 0 lies below the memory in use, so Lua collects at once and frees
            // what the dropped Update held; the second call sets the threshold to 20 kilobytes.
            lua_setgcthreshold(mScript->GetState(), 0);
            lua_setgcthreshold(mScript->GetState(), 20);
        }
    } else {
        delete mScript;
    }
    // With the pointer null a second release does nothing, which OpenScriptState and the
    // destructor rely on.
    mScript = nullptr;
    mBinding = nullptr;
    mUsesSharedState = false;
}

lua_State* TLuaParticleSystem::GetScriptState() const { return mScript->GetState(); }

bool TLuaParticleSystem::RunScript(const TString& text, int length, const char* chunkName)
{
    lua_State* L = mScript->GetState();
    const int top = lua_gettop(L);
    mScript->DoLuaString(text, length, 0, chunkName);
    // A failure leaves its error value behind.
    const bool ran = lua_gettop(L) == top;
    lua_settop(L, top);
    return ran;
}

void TLuaParticleSystem::Update(int32_t ms)
{
    // In a shared state another system may have updated last; CreateParticles and Done must reach
    // this one.
    if (mUsesSharedState)
        mBinding->updater = this;
    // The same few texts come again at every frame: compiled once each.
    lua_State* L = mScript->GetState();
    const int top = lua_gettop(L);
    // 16 ms in instance 3 makes "Update3(0.016000);", or "Update(0.016000);" in a state of its
    // own.
    mScript->DoKeptLuaString(mUsesSharedState ? TString::Format("Update%d(%f);", mInstanceNumber, ms / 1000.0)
                                              : TString::Format("Update(%f);", ms / 1000.0));
    lua_settop(L, top);
    // Runs after the script, so particles born in this Update already pass through the anim stream
    // once.
    UpdateParticles(ms);
}

namespace {

// The member layout of a pass and the stack it runs on, made once per pass.
struct TParticlePass {
    // The layout points at this object's own sizes array, so a pass must not be copied or moved.
    TParticlePass(IParticleSystem* system, const std::vector<uint8_t>& memberSizes, uint32_t elapsedMs)
        : evaluator(system)
    {
        particle.layout.sizes = sizes;
        particle.layout.AddSlots(0, memberSizes.data(), uint32_t(memberSizes.size()));
        particle.elapsedMs = elapsedMs;
    }

    // Runs the stream over the record until an entry refuses its operands.
    void Run(const TLuaParticleSystem::TStream& stream, float* record)
    {
        // One pass serves many records, so the flag is raised and the stack emptied for each; a
        // stream may leave values behind.
        particle.alive = 1;
        particle.layout.data = record;
        evaluator.base = 0;
        evaluator.depth = 0;
        for (const TLuaParticleSystem::TStreamEntry& entry : stream) {
            // Stops this record only; what earlier entries wrote to it stays.
            if (!evaluator.Step(*entry.operation, entry.operandCount, particle))
                break;
        }
    }

    uint8_t sizes[TParticleState::kMaxSlots] = {};
    TParticleInstance particle;
    TParticleEvaluator evaluator;
};

}  // namespace

void TLuaParticleSystem::UpdateParticles(int32_t ms)
{
    if (mCollection->GetCount() == 0)
        return;
    TParticlePass pass(this, mMemberSizes, ms > 0 ? uint32_t(ms) : 0);
    for (auto it = mCollection->live.begin(); it != mCollection->live.end();) {
        pass.Run(mAnimStream, *it);
        if (pass.particle.alive) {
            ++it;
        } else {
            // Release gives the iterator to go on with, so this branch must not advance it as
            // well. The live count is adjusted by hand here and in CreateParticles.
            it = mCollection->Release(it);
            --mCollection->liveCount;
        }
    }
}

void TLuaParticleSystem::CreateParticles(float count)
{
    // Infinity or NaN, once added, would never leave the accumulator. Without any capacity the
    // request is dropped, not owed.
    if (mCollection->GetCapacity() == 0 || !std::isfinite(count) || !std::isfinite(mCreateAccumulator + count))
        return;
    mCreateAccumulator += count;
    TParticlePass pass(this, mMemberSizes, 0);
    // Clamped to the record, so that the copy below cannot run past its end when the renderer has
    // more defaults than there are members.
    const uint32_t defaults =
        std::min<uint32_t>(uint32_t(std::max(mRenderer->GetDefaultValueCount(), 0)), mRecordLength);
    // Fractions round up and the excess is held against later calls: three calls with 0.4 leave
    // −0.6, −0.2 and −0.8, with a birth in the first and the third.
    while (mCreateAccumulator > 0) {
        mCreateAccumulator -= 1;
        float* record = mCollection->TakeFree();
        if (!record)
            break;
        // Zeros cover the members without a default, and the init stream runs last so that its
        // expressions win over the defaults.
        std::memset(record, 0, mRecordLength * sizeof(float));
        std::memcpy(record, mRenderer->GetDefaultValues(), defaults * sizeof(float));
        pass.Run(mInitStream, record);
        ++mCollection->liveCount;
    }
}

void TLuaParticleSystem::SetNumParticles(int32_t count)
{
    if (count < 0)
        count = 0;
    if (count > kMaxParticles) {
        TraceLog("SetNumParticles: %d particles refused (at most %d)", count, kMaxParticles);
        return;
    }
    if (mRecordLength == 0) {
        TraceLog("SetNumParticles: the particles have no members");
        return;
    }
    ResizeBuffer(count);
}

void TLuaParticleSystem::ResizeBuffer(int32_t count)
{
    // Cleared before the buffer is replaced, as its records lie in the old one. The new floats are
    // left unset; CreateParticles fills each record when it is taken.
    mCollection->Clear();
    mParticleBuffer.reset(new float[size_t(count) * mRecordLength]);
    mCollection->Allocate(count, mRecordLength, mParticleBuffer.get());
}

void TLuaParticleSystem::Draw(const TVec3& origin)
{
    // The renderer reads its own members from every record.
    if (mCollection->GetCount() == 0 || mCollection->GetRecordFloats() < mRenderer->GetDefaultValueCount())
        return;
    const float xyz[3] = {origin.x, origin.y, origin.z};
    mRenderer->Draw(xyz, mTimeScale, mCollection->live, mCollection->GetCapacity());
}

TParticleFunction* TLuaParticleSystem::GetDataMember(int64_t number)
{
    // Counts from 0, whereas the references that RegisterDataMember gives start at −1.
    if (number < 0 || uint64_t(number) >= mDataMembers.size())
        return nullptr;
    return mDataMembers[size_t(number)].get();
}
