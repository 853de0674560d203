// A SaveStore that lives in memory only: for tests, and the engine's default before a real store is set.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/services/SaveStore.h"

namespace sg {

class MemorySaveStore : public SaveStore {
 public:
  int GetInt(const SaveKey& key) const override;
  float GetFloat(const SaveKey& key) const override;
  void SetInt(const SaveKey& key, int value) override {
    values_[std::string(key.Name())] = value;
    ++writes_;
  }
  void SetFloat(const SaveKey& key, float value) override {
    values_[std::string(key.Name())] = value;
    ++writes_;
  }
  bool HasKey(const SaveKey& key) const override { return values_.find(key.Name()) != values_.end(); }
  void Commit() override {
    commits_ += writes_ > 0;
    writes_ = 0;
  }

  int CommitCount() const { return commits_; }

 private:
  std::map<std::string, std::variant<int, float>, std::less<>> values_;
  int writes_ = 0;
  int commits_ = 0;
};

}  // namespace sg
