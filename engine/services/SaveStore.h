// The persistent key-value store holding all progress: integers and floats under text keys.
//
// A missing key reads 0; a float read as an integer reads as its whole part (toward zero, saturated at the
// int limits; a hand-edited "level" = 2.7 still reads 2), an integer read as a float reads 0; keys are never
// deleted. Writes are visible to
// reads at once; Commit (called by the engine at the end of every frame, and on pause and quit) makes the
// frame's writes durable together.
#pragma once

#include "engine/services/SaveKey.h"

namespace sg {

// `value` toward zero, saturated at the int limits (NaN reads 0).
int WholePart(double value);

class SaveStore {
 public:
  virtual ~SaveStore() = default;
  virtual int GetInt(const SaveKey& key) const = 0;
  virtual float GetFloat(const SaveKey& key) const = 0;
  virtual void SetInt(const SaveKey& key, int value) = 0;
  virtual void SetFloat(const SaveKey& key, float value) = 0;
  virtual bool HasKey(const SaveKey& key) const = 0;
  // Makes the writes since the last commit durable; a no-op when nothing changed.
  virtual void Commit() = 0;
};

}  // namespace sg
