// The persistent key-value store holding all progress: integers and floats under text keys.
//
// A missing key, or a key read as the other type, reads 0; keys are never deleted. Writes are visible to
// reads at once; Commit (called by the engine at the end of every frame, and on pause and quit) makes the
// frame's writes durable together.
#pragma once

#include <string_view>

namespace sg {

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual int GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Makes the writes since the last commit durable; a no-op when nothing changed.
  virtual void Commit() = 0;
};

}  // namespace sg
