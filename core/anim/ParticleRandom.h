#pragma once

class TRandom;

// The random generator that every particle system draws from. The systems
// make it and delete it; null while there is none.
TRandom* GetParticleRandom();
void SetParticleRandom(TRandom* random);

// A uniform number in [0, 1) from one 32-bit draw, scaled by 1/(2^32 + 128)
// so that it stays below 1.0 when rounded to a float.
float DrawParticleUniform(TRandom& random);
