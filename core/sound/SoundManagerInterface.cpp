/*
 * Holds the current manager in one atomic pointer, which can be read before the manager's lock is
 * taken; it does not own the manager.
 */
#include "core/sound/SoundManagerInterface.h"

std::atomic<ISoundManager*> ISoundManager::sInstance{nullptr};

ISoundManager* ISoundManager::GetInstance() { return sInstance.load(); }

void ISoundManager::SetInstance(ISoundManager* manager) { sInstance = manager; }
