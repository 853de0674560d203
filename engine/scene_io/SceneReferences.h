// Object and component references of a file being built: path lookup and the references waiting for the
// rest of the file (SceneFile.h describes the path syntax).
//
// The builder records a reference when it reads one and resolves them once the objects they may name exist:
// a prefab instance's at the end of that instance, a scene file's at the end of the file. Recording is a
// stack: Mark() before building a part, ResolveSince(mark, ...) after it.
// Pointers held here are valid during one build only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sg {

class Component;
class SceneObject;
struct FieldInfo;

// A failure at one place of a file: the JSON pointer of the value and what went wrong.
struct FileProblem {
  std::string at;
  std::string what;
  std::string file;  // the file the value is written in; empty: the file being built
};

// What the paths of one file are read against.
struct PathScope {
  const std::vector<SceneObject*>* roots = nullptr;  // a scene file: the first name picks one of its roots
  SceneObject* root = nullptr;                       // a prefab instance: paths start below it; "" is itself
};

// One segment of a path: `Name` (index -1) or `Name[2]` (the third sibling of that name).
struct PathSegment {
  std::string_view name;
  int index = -1;
};
PathSegment ParsePathSegment(std::string_view segment);

// The registered name of a component type, for messages (the compiler's name when unregistered).
std::string RegisteredTypeName(std::type_index type);

// The object at `path`, or null with `what` saying which name failed (missing, ambiguous, index too high).
SceneObject* ResolvePath(const PathScope& scope, std::string_view path, std::string& what);

struct PendingReference {
  Component* owner = nullptr;
  const FieldInfo* field = nullptr;
  size_t listIndex = kNotInList;
  std::string path;
  // ComponentRef only: the type named in the file (void: the field's own type or one derived from it), and
  // which of the target object's matching components.
  std::type_index componentType = typeid(void);
  int componentIndex = 0;
  std::string at;    // JSON pointer of the reference, for errors
  std::string file;  // the file it is written in, when that is not the one whose end resolves it

  static constexpr size_t kNotInList = static_cast<size_t>(-1);
};

class SceneReferences {
 public:
  size_t Mark() const { return pending_.size(); }
  void Add(PendingReference reference) { pending_.push_back(std::move(reference)); }
  // Writes every reference recorded since `mark` and forgets them; stops at the first that cannot be found.
  std::optional<FileProblem> ResolveSince(size_t mark, const PathScope& scope);

 private:
  std::vector<PendingReference> pending_;
};

}  // namespace sg
