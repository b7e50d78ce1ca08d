/*
 * Holds the one registered overlay, which is neither created nor deleted here.
 */
#include "game/scenario/ParticleOverlay.h"

namespace {

IParticleOverlay* gOverlay = nullptr;

}  // namespace

IParticleOverlay* IParticleOverlay::GetInstance() { return gOverlay; }

void IParticleOverlay::SetInstance(IParticleOverlay* overlay) { gOverlay = overlay; }
