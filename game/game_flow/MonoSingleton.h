// A component of which one instance is expected per scene, reachable as Instance().
//
// The base's OnCreate stores the instance; a derived class that overrides OnCreate without calling the base
// leaves it unset (GameController does so, and nothing reads it). Instance() logs "<Type> is NULL" when unset.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace sg {

template <class T>
class MonoSingleton : public Component {
 public:
  static T* Instance() {
    if (!_instance) Log::Warning(std::string(T::kTypeName) + " is NULL");
    return _instance.Get();
  }

  void OnCreate() override { _instance = Handle<T>(static_cast<T*>(this)); }

 protected:
  MonoSingleton() = default;
  MonoSingleton(const MonoSingleton& other) : Component(other) {}

 private:
  static inline Handle<T> _instance;
};

}  // namespace sg
