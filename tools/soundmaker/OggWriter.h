#pragma once

#include <string>

#include "tools/soundmaker/PcmSound.h"

// Encodes the sound as Ogg Vorbis (libvorbisenc, variable bit rate at the
// quality given, -0.1 to 1) with a fixed stream serial, so that the same
// sound always gives the same bytes.
bool WriteOggVorbis(const std::string& path, const TPcmSound& sound, float quality, std::string& error);
