/*
 * Turns a constant held since construction into a result. The same overloaded helper splits it
 * into floats for both the size query and the evaluation, so the two cannot disagree on the
 * component count.
 */
#pragma once

#include "core/anim/ParticleEvaluator.h"
#include "core/anim/ParticleFunction.h"
#include "core/base/Vector.h"

// Pushes a constant: a float, TVec2, TVec3 or TVec4.
template <class T> class FPush : public TParticleFunction {
public:
    explicit FPush(const T& value) : mValue(value) {}

    uint8_t GetResultSize(uint8_t, const uint8_t*) override
    {
        // Only the returned count matters here; the floats are written and dropped.
        float components[TParticleEvaluator::kMaxComponents];
        return uint8_t(GetComponents(mValue, components));
    }

    bool Evaluate(TParticleInstance&, TParticleEvaluator& evaluator) override
    {
        float components[TParticleEvaluator::kMaxComponents];
        uint32_t n = GetComponents(mValue, components);
        return evaluator.PushResult(components, n);
    }

private:
    // T selects the overload at compile time; out needs room for as many floats as are returned,
    // up to 4.
    static uint32_t GetComponents(float value, float* out)
    {
        out[0] = value;
        return 1;
    }

    static uint32_t GetComponents(const TVec2& value, float* out)
    {
        out[0] = value.x;
        out[1] = value.y;
        return 2;
    }

    static uint32_t GetComponents(const TVec3& value, float* out)
    {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
        return 3;
    }

    static uint32_t GetComponents(const TVec4& value, float* out)
    {
        out[0] = value.x;
        out[1] = value.y;
        out[2] = value.z;
        out[3] = value.w;
        return 4;
    }

    T mValue;
};
