#include "game/scenario/ParticleHeldValues.h"

#include "core/anim/ParticleEvaluator.h"

template <uint8_t N> bool THeldValue<N>::Evaluate(TParticleInstance&, TParticleEvaluator& evaluator)
{
    float floats[N];
    if constexpr (N == 1) {
        floats[0] = value;
    } else {
        floats[0] = value.x;
        floats[1] = value.y;
    }
    // A full stack takes no result; the value still counts as given.
    evaluator.PushResult(floats, N);
    return true;
}

template class THeldValue<1>;
template class THeldValue<2>;
