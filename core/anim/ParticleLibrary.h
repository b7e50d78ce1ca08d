#pragma once

// The script half of the particle language, run once into every new
// particle script state (under the chunk name "particles.lua") after the
// native functions are in place: expression nodes built from arithmetic,
// comparisons and indexing on members and values, the members' Init and Anim
// methods, statement helpers, constant constructors, emission rates,
// timeouts and gravity.
extern const char* const kParticleLibrarySource;
