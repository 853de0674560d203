// What the engine knows of a component type: its name in scene files, how to make and copy one, its
// scene-set fields and its public methods (callable by name from buttons, animation events and timers).
//
// Filled in by TypeRegistry (TypeRegistry.h); read by the scene loader, by object copies (to remap
// references) and by Invoke / SendMessage.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"

namespace sg {

class Component;
class SceneObject;

// Json holds any JSON value as written in the scene (clips, curves, tables), for the component to read itself;
// its field is a JsonValue (JsonValue.h).
enum class FieldKind { Int, Float, Bool, Text, Vec2, Vec3, Vec4, Color, ObjectRef, ComponentRef, Json };

// One scene-set field. `address` gives the field inside a component of this type; for lists it is the
// std::vector, reached element by element through the list operations.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool isList = false;
  std::type_index componentType = typeid(void);  // target type of a ComponentRef
  std::function<void*(Component&)> address;
  std::function<size_t(const void* list)> listSize;
  std::function<void(void* list, size_t n)> listResize;
  std::function<void*(void* list, size_t i)> listAt;
  // For ObjectRef and ComponentRef: the id inside one value (the field, or one list element).
  std::function<HandleId&(void* value)> handleId;
  // For ComponentRef: whether a component may be held (it is the target type or derives from it).
  std::function<bool(const Component&)> accepts;
};

enum class ArgKind { None, Int, Float, Bool, Text, Object };

// The one argument of a method called by name. Numbers convert between int and float on the call.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Handle<SceneObject>>;

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Calls the method; one returning a Sequence is started as a sequence of the component.
  std::function<void(Component&, const MethodArg&)> call;
};

// The per-frame moments a type overrides, so the frame's passes skip the components that do nothing there.
enum MomentBits : unsigned {
  kPhysicsStepMoment = 1u << 0,
  kFrameMoment = 1u << 1,
  kAfterFrameMoment = 1u << 2,
  kAllMoments = ~0u,
};

struct TypeInfo {
  std::string name;
  unsigned moments = kAllMoments;  // MomentBits of the moments the type overrides
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  // Null for types that cannot be copied; copying an object holding one logs an error and skips it.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

}  // namespace sg
