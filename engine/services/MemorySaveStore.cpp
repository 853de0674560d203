/*
 * Lookups go through find with the key's view, so reading a missing key gives 0 without adding it,
 * and HasKey stays false for it afterwards.
 */
#include "engine/services/MemorySaveStore.h"

namespace sg {

int MemorySaveStore::GetInt(const SaveKey& key) const {
  auto it = values_.find(key.Name());
  if (it == values_.end()) return 0;
  if (const float* f = std::get_if<float>(&it->second)) return WholePart(*f);
  return std::get<int>(it->second);
}

float MemorySaveStore::GetFloat(const SaveKey& key) const {
  auto it = values_.find(key.Name());
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

}  // namespace sg
