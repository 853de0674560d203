/*
 * Holds a sound as floats and turns it into a little-endian WAV file. WavBytes builds the whole
 * file in memory, header first, and WriteWav puts those bytes on disk.
 */
#include "tools/make_sounds/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sg {
namespace {

// Shifting out the low byte first gives WAV's byte order whatever the machine's own.
void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

Wave::Wave(double seconds) : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f) {}

std::vector<unsigned char> Wave::WavBytes() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 is 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, kRate);
  PutU32(out, kRate * 2);
  // Bytes per sample frame, then bits per sample; both must agree with the two bytes written for
  // each sample.
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float s : samples_) {
    // Clamping comes first, or a loud mix would wrap round in 16 bits; -1 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

bool Wave::WriteWav(const std::string& path, std::string& error) const {
  const std::vector<unsigned char> bytes = WavBytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.good()) return true;
  error = "cannot write " + path;
  return false;
}

}  // namespace sg
