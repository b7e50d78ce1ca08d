#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/anim/ParticleCollection.h"
#include "core/anim/ParticleFunction.h"
#include "core/anim/ParticleSystem.h"
#include "core/base/String.h"
#include "core/base/Vector.h"

struct lua_State;
class TParticleRenderer;
class TScript;
class TScriptCode;

// One running particle effect. Its script declares the members of a
// particle, gives each an expression for its first value (the init stream)
// and one that recomputes it every update (the anim stream), sets the
// renderer's options and texture, and decides in its Update function when
// particles are born. Expressions are compiled into streams of particle
// operations, not evaluated by the script language.
//
// Use: construct, register the game's functions and data members, LoadScript,
// then Update every frame and Draw; destroy the system once IsDone.
//
// Every system runs its script in a TScript of its own (with the helpers
// every script gets and its way of reporting errors), unless the setting
// "lpsonescript" is on: then all systems share one, each keeping its Update
// under its own name ("Update<n>"). Main thread only.
class TLuaParticleSystem : public IParticleSystem {
public:
    struct TStreamEntry {
        std::shared_ptr<TParticleFunction> operation;
        uint8_t operandCount = 0;
        // Whether it leaves a value on the stack, as far as the compiler
        // knows.
        bool leavesResult = false;
    };
    using TStream = std::vector<TStreamEntry>;

    // Where effect script files are looked for, "?" standing for the name.
    static constexpr const char* kSearchPath = "?;assets/?;assets/fx/?";

    // Particle counts above this are refused: a script cannot ask for
    // gigabytes of records.
    static constexpr int32_t kMaxParticles = 1 << 20;

    // Null makes a 2D renderer that the system owns; otherwise the renderer
    // must outlive the system.
    explicit TLuaParticleSystem(TParticleRenderer* renderer = nullptr);
    ~TLuaParticleSystem() override;
    TLuaParticleSystem(const TLuaParticleSystem&) = delete;
    TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

    // A name containing ".lua" is a script file, found along kSearchPath and
    // compiled once for every system that loads it; otherwise the text is
    // run as it is. False for a file that is missing or does not compile;
    // errors while the script runs are logged and do not fail the load.
    // Textures the script names are looked for as named, then beside the
    // file.
    virtual bool LoadScript(const TString& name);
    // Runs the script's Update with the elapsed seconds, then the anim
    // stream over every live particle.
    virtual void Update(int32_t ms);

    // Starts the script side over: empty streams, no members but the
    // renderer's, no particles.
    void InitScriptState();
    // Extension points for the game. Names must be identifiers; each becomes
    // a script function that builds a node of that command.
    void RegisterCreator(const TString& name, TParticleCreator creator);
    // Every use of the name refers to this one operation object.
    void RegisterFunction(const TString& name, std::shared_ptr<TParticleFunction> operation);
    // A value the game computes, read by scripts like a member and never
    // written. Gives its reference (−count); 0 when refused.
    int32_t RegisterDataMember(const TString& name, std::shared_ptr<TParticleFunction> operation);
    // The operation for a command name; null (and a script alert) when the
    // name is unknown.
    std::shared_ptr<TParticleFunction> CreateFunction(const TString& name);

    // Particles owed to creation requests are carried between calls; counts
    // that are not finite are ignored.
    void CreateParticles(float count);
    // Room for count particles of the current record length; live particles
    // are dropped.
    void SetNumParticles(int32_t count);
    void Draw(const TVec3& origin);
    int32_t GetParticleCount() const { return mCollection->GetCount(); }
    void Done() { mDone = true; }
    bool IsDone() const { return mDone; }

    TParticleFunction* GetDataMember(int64_t number) override;

    // Runs script text (or a compiled chunk of that many bytes) in the
    // system's script; parse and run errors are logged, naming the chunk
    // name when one is given. False on either.
    bool RunScript(const TString& text, int length = -1, const char* chunkName = nullptr);

    lua_State* GetScriptState() const;
    // The compiled file of the last LoadScript of a file; empty before.
    const std::shared_ptr<TScriptCode>& GetScriptCode() const { return mScriptCode; }
    TParticleRenderer& GetRenderer() const { return *mRenderer; }
    const TParticleCollection& GetCollection() const { return *mCollection; }
    const TStream& GetInitStream() const { return mInitStream; }
    const TStream& GetAnimStream() const { return mAnimStream; }
    const TStream& GetPendingStream() const { return mPending; }
    uint8_t GetRecordLength() const { return mRecordLength; }
    float GetCreateAccumulator() const { return mCreateAccumulator; }
    int32_t GetInstanceNumber() const { return mInstanceNumber; }

private:
    class TScriptBinding;
    friend class TScriptBinding;
    // The systems that the natives of a state act on: the one that set the
    // state up last, and for "CreateParticles" and "Done" the one updating.
    // Null once that system is gone; the natives then do nothing.
    struct TNativeBinding {
        TLuaParticleSystem* system = nullptr;
        TLuaParticleSystem* updater = nullptr;
    };

    void UpdateParticles(int32_t ms);
    // Takes the shared state or makes a new one; true when the state is new
    // (and so needs the library).
    bool OpenScriptState();
    void ReleaseScriptState();
    // The script function of a node command: false (and logged) when the
    // name is no identifier or there is nothing to register under it.
    bool DefineNodeFunction(const TString& name, bool registrable, const char* caller);
    // Registers the native functions, bound to this system.
    void RegisterNatives();
    void ResizeBuffer(int32_t count);
    // Appends the pending statement to the stream, unless, run after what
    // the stream before it leaves on the stack (depth), it would need more
    // slots than the stack has: it is then dropped with a log line.
    void AccumulatePending(TStream& stream, uint32_t& depth, const char* caller);

    // Script natives (the compiler and the member allocator among them).
    int Allocate(lua_State* L);
    int CompileParam(lua_State* L);
    // Appends the value's entries to the pending stream; its result size, or
    // -1 when it compiles to nothing.
    int Compile(lua_State* L, int index);
    int CompileNode(lua_State* L, int index, const TString& command, int operands);
    bool IsMemberHandle(lua_State* L, int index);
    void PushMemberHandle(lua_State* L, uint32_t handle);
    void SetTextureByName(const TString& name);
    void Alert(const TString& text);

    bool mOwnsRenderer = false;
    TParticleRenderer* mRenderer = nullptr;
    std::unique_ptr<TParticleCollection> mCollection;
    // Own, or the shared one of "lpsonescript".
    TScript* mScript = nullptr;
    // Lives in the state's registry.
    TNativeBinding* mBinding = nullptr;
    // The state is the shared one of "lpsonescript".
    bool mUsesSharedState = false;
    int32_t mInstanceNumber = 0;
    std::shared_ptr<TScriptCode> mScriptCode;
    TString mScriptDir;
    std::unique_ptr<float[]> mParticleBuffer;
    uint8_t mRecordLength = 0;
    std::vector<uint8_t> mMemberSizes;
    std::vector<std::shared_ptr<TParticleFunction>> mDataMembers;
    std::map<TString, TParticleCreator> mCreators;
    std::map<TString, std::shared_ptr<TParticleFunction>> mFunctions;
    TStream mInitStream;
    TStream mAnimStream;
    TStream mPending;
    // The values each stream leaves on the stack.
    uint32_t mInitDepth = 0;
    uint32_t mAnimDepth = 0;
    float mTimeScale = 1.0f;
    bool mDone = false;
    float mCreateAccumulator = 0;
};
