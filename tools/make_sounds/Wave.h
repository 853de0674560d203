// A mono sound being made: samples in -1..1 at kRate, written as a 16-bit PCM WAV file. Values beyond
// -1..1 are clipped when written.
#pragma once

#include <string>
#include <vector>

namespace sg {

class Wave {
 public:
  static constexpr int kRate = 22050;  // samples a second; SDL doubles it to 44.1 kHz without loss

  explicit Wave(double seconds);

  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }
  double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  // The file's bytes: RIFF header, one "fmt " and one "data" chunk.
  std::vector<unsigned char> WavBytes() const;
  // False with `error` set when the file cannot be written.
  bool WriteWav(const std::string& path, std::string& error) const;

 private:
  std::vector<float> samples_;
};

}  // namespace sg
