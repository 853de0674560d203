// The registry of component types: type name -> factory, scene-set fields and public methods.
//
// A component's .cpp registers its type once, at program start:
//
//   SG_REGISTER_COMPONENT(PeopleScript, t) {
//     t.Field("isFlat", &PeopleScript::isFlat);
//     t.Field("Target", &PeopleScript::Target);      // Handle<SceneObject> or Handle<SomeComponent>
//     t.Method("TouchPeople", &PeopleScript::TouchPeople);
//   }
//
// Fields may be int, float, bool, std::string, Vec2/3/4, Color, Handle<SceneObject>, Handle<T> of a
// component type, JsonValue (any JSON value, kept as written; JsonValue.h), or a std::vector of any of these. Methods
// take no argument or one int, float, bool, std::string or Handle<SceneObject>, and return void or Sequence (a Sequence
// is started on the component). NOTE: registration runs from static initialisers, so the libraries holding components
// (engine, game) are shared libraries, loaded whole, where a static archive would let the linker drop the files nobody
// calls into; and since nothing calls into the game by symbol, executables link it with --no-as-needed (see
// CMakeLists.txt). A type used before registration gets a nameless entry that registration fills.
// NOTE: a JSON field is a JsonValue, never a plain nlohmann::json: the loader writes Json fields as JsonValue,
// so a plain json member has no FieldTraits and does not compile as a field.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/MathTypes.h"

namespace sg {

class JsonValue;
template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // The entry of T, made on first use (with its factory and copier, no name, no fields).
  template <class T>
  TypeInfo& Of();
  template <class T>
  TypeBuilder<T> Register(std::string name);
  // Null when no type of that name is registered.
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;

 private:
  TypeInfo& Entry(std::type_index type, bool& made);
  void Name(TypeInfo& info, std::string name);

  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
  std::unordered_map<std::string, TypeInfo*> byName_;
};

template <class T>
const TypeInfo& TypeRegistryOf() {
  static TypeInfo& info = TypeRegistry::Instance().Of<T>();
  return info;
}

namespace detail {

template <class M>
struct FieldTraits;
template <>
struct FieldTraits<int> {
  static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
  static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kind = FieldKind::Text;
};
template <>
struct FieldTraits<Vec2> {
  static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
  static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Vec4> {
  static constexpr FieldKind kind = FieldKind::Vec4;
};
template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<JsonValue> {
  static constexpr FieldKind kind = FieldKind::Json;
};
template <class T>
struct FieldTraits<Handle<T>> {
  static constexpr FieldKind kind = std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
};

// A moment counts as overridden when &T::OnX names a function declared below Component.
template <class T>
constexpr unsigned MomentsOverridden() {
  using Plain = void (Component::*)();
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>) m |= kPhysicsStepMoment;
  if constexpr (!std::is_same_v<decltype(&T::OnFrame), Plain>) m |= kFrameMoment;
  if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), Plain>) m |= kAfterFrameMoment;
  return m;
}

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::Text;
};
template <>
struct ArgTraits<Handle<SceneObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
};

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class H>
struct HandleTarget {
  using Type = void;
};
template <class T>
struct HandleTarget<Handle<T>> {
  using Type = T;
};

// Converts a by-name argument into the method's parameter type; a missing or mismatched argument gives the
// type's zero value.
template <class A>
A ArgAs(const MethodArg& arg) {
  if constexpr (std::is_same_v<A, int> || std::is_same_v<A, float>) {
    if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
    if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
    return A{};
  } else {
    if (auto* v = std::get_if<A>(&arg)) return *v;
    return A{};
  }
}

// Starts a sequence on a component; defined in Component.cpp so this header needs no complete Component.
void StartRegisteredSequence(Component& c, Sequence s);

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class C, class M>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = std::move(name);
    f.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    if constexpr (detail::IsVector<M>::value) {
      using E = typename detail::IsVector<M>::Element;
      f.kind = detail::FieldTraits<E>::kind;
      f.isList = true;
      f.componentType = typeid(typename detail::HandleTarget<E>::Type);
      f.listSize = [](const void* l) { return static_cast<const M*>(l)->size(); };
      f.listResize = [](void* l, size_t n) { static_cast<M*>(l)->resize(n); };
      f.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<M*>(l))[i]; };
      SetHandleAccess<E>(f);
    } else {
      f.kind = detail::FieldTraits<M>::kind;
      f.componentType = typeid(typename detail::HandleTarget<M>::Type);
      SetHandleAccess<M>(f);
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C, class R, class... A>
  TypeBuilder& Method(std::string name, R (C::*method)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
    static_assert(std::is_void_v<R> || std::is_same_v<R, Sequence>);
    MethodInfo m;
    m.name = std::move(name);
    if constexpr (sizeof...(A) == 1) m.arg = detail::ArgTraits<std::decay_t<A>...>::kind;
    m.call = [method](Component& c, const MethodArg& arg) {
      T& self = static_cast<T&>(c);
      auto invoke = [&]() -> R {
        if constexpr (sizeof...(A) == 0) {
          return (self.*method)();
        } else {
          return (self.*method)(detail::ArgAs<std::decay_t<A>>(arg)...);
        }
      };
      if constexpr (std::is_same_v<R, Sequence>) {
        detail::StartRegisteredSequence(c, invoke());
      } else {
        invoke();
      }
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  template <class V>
  static void SetHandleAccess(FieldInfo& f) {
    using Target = typename detail::HandleTarget<V>::Type;
    if constexpr (!std::is_void_v<Target>) {
      f.handleId = [](void* value) -> HandleId& { return static_cast<V*>(value)->MutableId(); };
    }
    if constexpr (!std::is_void_v<Target> && !std::is_same_v<Target, SceneObject>) {
      f.accepts = [](const Component& c) { return dynamic_cast<const Target*>(&c) != nullptr; };
    }
  }

  TypeInfo& info_;
};

template <class T>
TypeInfo& TypeRegistry::Of() {
  bool made = false;
  TypeInfo& info = Entry(typeid(T), made);
  if (made) {
    info.moments = detail::MomentsOverridden<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
      info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
  }
  return info;
}

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
  TypeInfo& info = Of<T>();
  Name(info, std::move(name));
  return TypeBuilder<T>(info);
}

#define SG_REGISTER_COMPONENT(Type, builder)                       \
  static void SgDescribe##Type(::sg::TypeBuilder<Type>& builder);  \
  [[maybe_unused]] static const bool kSgRegistered##Type = [] {    \
    auto b = ::sg::TypeRegistry::Instance().Register<Type>(#Type); \
    SgDescribe##Type(b);                                           \
    return true;                                                   \
  }();                                                             \
  static void SgDescribe##Type([[maybe_unused]] ::sg::TypeBuilder<Type>& builder)

}  // namespace sg
