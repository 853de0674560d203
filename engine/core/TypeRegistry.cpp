/*
 * Holds one TypeInfo per C++ type, with a second index by registered name leading to the same
 * record. Entry makes the record on first use, and Name later adds the name that lookups by string
 * need. Lookups that find nothing return null.
 */
#include "engine/core/TypeRegistry.h"

#include <cassert>

namespace sg {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

// Leaves `made` alone when the entry exists, so callers must pass it in as false.
TypeInfo& TypeRegistry::Entry(std::type_index type, bool& made) {
  auto it = byType_.find(type);
  if (it != byType_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->type = type;
  info->name = type.name();  // replaced by the registered name
  made = true;
  // The heap-held record keeps its address when the map grows, so the pointers in byName_ stay
  // good.
  return *byType_.emplace(type, std::move(info)).first->second;
}

void TypeRegistry::Name(TypeInfo& info, std::string name) {
  assert(!byName_.count(name) && "two component types registered under one name");
  info.name = name;
  byName_[std::move(name)] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second.get();
}

}  // namespace sg
