#pragma once
#include <cstdint>

class TParticleFunction;

// The system whose streams an evaluator runs, as its operations see it: the
// values the game registered as data members, numbered from 0 in order of
// registration. A member's script name is its function's name.
class IParticleSystem {
public:
    virtual ~IParticleSystem() = default;
    // Null when the system has no data member of that number.
    virtual TParticleFunction* GetDataMember(int64_t number) = 0;
};
