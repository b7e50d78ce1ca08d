#pragma once

#include <string>

#include "tools/soundmaker/PcmSound.h"

// Any fixed number will do; random serials would make every build differ.
constexpr int kOggStreamSerial = 0x54574b31;

// Encodes the sound as Ogg Vorbis (libvorbisenc, variable bit rate at the
// quality given, -0.1 to 1) into the bytes; the same sound and serial always
// give the same bytes. Streams of other serials can be chained one after
// the other.
bool EncodeOggVorbis(const TPcmSound& sound, float quality, int serial, std::string& bytes, std::string& error);

// The same, written to a file with the fixed serial.
bool WriteOggVorbis(const std::string& path, const TPcmSound& sound, float quality, std::string& error);
