#pragma once
// Particle systems with a log of their own, a fixed random seed and the
// settings cleared afterwards.

#include <gtest/gtest.h>

#include <string>

#include "core/anim/LuaParticleSystem.h"
#include "host/system/TempFolder.h"

class ParticleScriptFixture : public ::testing::Test {
protected:
    ParticleScriptFixture();
    ~ParticleScriptFixture() override;

    std::string Log() const;
    // The stream as class names, one per entry, an entry with operands as
    // "name/count"; constants as "1" or "(1,2)", member reads as "member".
    static std::string Describe(const TLuaParticleSystem::TStream& stream);
    // Runs the text and gives the global's number (NaN when it is none).
    static double Evaluate(TLuaParticleSystem& system, const std::string& expression);
    // Seeds the systems' shared generator.
    static void Seed(uint32_t seed);

private:
    TTempFolder mLogFolder;
};
