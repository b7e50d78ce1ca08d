#pragma once
#include <cstdint>
#include <memory>

#include "core/base/String.h"

class TParticleEvaluator;
struct TParticleInstance;
class TParticleFunction;

// Identifies a particle operation class: the address of the class's creator.
using TParticleClassId = const void*;
// Makes a new operation of one class; the compiler keeps one per command name.
using TParticleCreator = std::shared_ptr<TParticleFunction> (*)();

// One operation of a particle stream. It pops its operands from the
// evaluator's stack, computes, and pushes at most one result. The game adds
// operations of its own by deriving from this class.
//
// An operation object may keep state between evaluations, and that state is
// shared by every particle that runs the stream.
class TParticleFunction {
public:
    static TParticleClassId ClassId();

    virtual const char* GetClassName() const { return "TParticleFunction"; }
    // True for the class's own id and for TParticleFunction's.
    virtual bool IsKindOf(TParticleClassId id) const { return id == ClassId(); }
    virtual ~TParticleFunction() = default;
    virtual void Reserved() {}
    // The number of floats (0-4) the operation leaves on the stack, given the
    // component counts of its operands as the compiler knows them. Data
    // members are asked with no operands (a count of 0 and no sizes).
    virtual uint8_t GetResultSize(uint8_t operandCount, const uint8_t* operandSizes) = 0;
    // False rejects the operands: nothing is pushed and the rest of the
    // stream is skipped for this particle in this pass.
    virtual bool Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator) = 0;

    // The script name of a game function or data member; empty for the
    // framework's operations.
    const TString& GetName() const { return mName; }
    void SetName(const TString& name) { mName = name; }

protected:
    // The compile-time size of operand k; 0 when there is no such operand.
    static uint8_t SizeOfOperand(uint8_t operandCount, const uint8_t* operandSizes, int k);

private:
    TString mName;
};

// The creator, class id, class name and kind test of an operation class;
// placed in the public part of the class.
#define TW_PARTICLE_CLASS(Name)                                                                     \
    static std::shared_ptr<TParticleFunction> Create() { return std::make_shared<Name>(); }         \
    static TParticleClassId ClassId() { return reinterpret_cast<TParticleClassId>(&Name::Create); } \
    const char* GetClassName() const override { return #Name; }                                     \
    bool IsKindOf(TParticleClassId id) const override                                               \
    {                                                                                               \
        return id == Name::ClassId() || TParticleFunction::IsKindOf(id);                            \
    }

// Declares the two operations that every particle operation class defines.
#define TW_PARTICLE_OPERATION                                                          \
    uint8_t GetResultSize(uint8_t operandCount, const uint8_t* operandSizes) override; \
    bool Evaluate(TParticleInstance& particle, TParticleEvaluator& evaluator) override;
