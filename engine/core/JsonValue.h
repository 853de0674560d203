// A JSON value held as a scene-set field (FieldKind::Json): clips, curves, materials, tables, kept as the
// scene wrote them for the component to read itself.
//
// The value lives behind a pointer so that a component header holding one needs only
// <nlohmann/json_fwd.hpp>: the translation units that merely use such a component (call its methods, hold
// a Handle to it) never parse the JSON library. The .cpp that reads or writes the value includes
// <nlohmann/json.hpp> and goes through * and ->, or passes the field where a const nlohmann::json& is
// wanted (the conversion is implicit).
//
//   JsonValue material;                          // null
//   JsonValue states = JsonValue::Array();       // []
//   field = nlohmann::json::parse(text);         // from any json (needs <nlohmann/json.hpp> at the call)
//   if (!material->is_null()) ParseMaterial(material, out, error);
//
// Copies behave as deep ones, like the json they hold, but share the value until one of them is written
// through the mutable accessors (copy on write): the scene loader gives every instance of a prefab the
// same clip tables, which would otherwise be copied hundreds of times a scene. A moved-from value reads as
// null. NOTE: main thread only, as the scenes are (the sharing is not guarded).
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace sg {

class JsonValue {
 public:
  JsonValue() noexcept;
  // Implicit, so `field = someJson` reads as it would for a plain json field.
  JsonValue(const nlohmann::json& value);
  JsonValue(nlohmann::json&& value);
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  ~JsonValue();

  static JsonValue Array();   // []
  static JsonValue Object();  // {}

  const nlohmann::json& operator*() const;
  nlohmann::json& operator*();
  const nlohmann::json* operator->() const { return &**this; }
  nlohmann::json* operator->() { return &**this; }
  operator const nlohmann::json&() const { return **this; }

 private:
  // Null stands for the JSON null, so an empty field and a moved-from one cost no allocation; the first
  // write through the mutable accessors makes the value, or its own copy of a shared one.
  std::shared_ptr<nlohmann::json> value_;
};

}  // namespace sg
