/*
 * Turns textual paths into objects and writes the id of each target, or of one of its components,
 * into the field that refers to it. ResolveSince walks the queue from a mark; Resolve finds the
 * object through ResolvePath, which takes one Step per segment, then picks a component if the
 * field wants one and stores the id through Slot. A failing step explains itself in "what", which
 * becomes the text of a FileProblem.
 */
#include "engine/scene_io/SceneReferences.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace sg {

// "Man[2]" has its bracket at 3, so the digits are the 6 - 3 - 2 = 1 character after it and the
// result is {"Man", 2}. Empty, negative, overflowing or non-numeric brackets leave the whole
// segment as a plain name, and so does "[0]" with nothing before it. The returned name is a view
// into the caller's string.
PathSegment ParsePathSegment(std::string_view segment) {
  // NOTE: only a trailing "[digits]" is an index, so "Man[1][0]" is the first object named "Man[1]".
  if (segment.size() < 3 || segment.back() != ']') return {segment, -1};
  const size_t open = segment.rfind('[');
  if (open == std::string_view::npos || open == 0) return {segment, -1};
  const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  int index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return {segment, -1};
  return {segment.substr(0, open), index};
}

namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The child of `parent` (or, without a parent, the scope's root object) named by one segment.
SceneObject* Step(const PathScope& scope, SceneObject* parent, std::string_view segment, std::string& what) {
  if (segment.empty()) {
    what = "empty name in the path";
    return nullptr;
  }
  const PathSegment seg = ParsePathSegment(segment);
  const int count = parent ? parent->ChildCount() : static_cast<int>(scope.roots ? scope.roots->size() : 0);
  SceneObject* pick = nullptr;
  int matches = 0;
  for (int i = 0; i < count; ++i) {
    SceneObject* o = parent ? parent->Child(i) : (*scope.roots)[static_cast<size_t>(i)];
    if (o->name != seg.name) continue;
    // Counting goes on after the pick, since the total decides whether a bare name is ambiguous
    // and is quoted in the messages.
    if (matches == seg.index || (seg.index < 0 && matches == 0)) pick = o;
    ++matches;
  }
  const std::string where = parent ? "under " + Quoted(parent->name) : "among the root objects";
  if (matches == 0) {
    what = "no object named " + Quoted(seg.name) + " " + where;
  } else if (seg.index < 0 && matches > 1) {
    what = "ambiguous: " + std::to_string(matches) + " objects named " + Quoted(seg.name) + " " + where + "; write " +
           std::string(seg.name) + "[0] to " + std::string(seg.name) + "[" + std::to_string(matches - 1) + "]";
    return nullptr;
  } else if (!pick) {
    what = "no " + Quoted(segment) + ": only " + std::to_string(matches) + " objects named " + Quoted(seg.name) + " " +
           where;
  }
  return pick;
}

// The index-th component of the named type, or (no name) the index-th the field can hold.
Component* FindComponent(const SceneObject& o, const PendingReference& r) {
  int index = r.componentIndex;
  for (int i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    const bool match = r.componentType == typeid(void) ? r.field->accepts(c) : c.Type().type == r.componentType;
    // The index drops only on a match: for index 1 the first match takes it to 0 and the second is
    // returned.
    if (match && index-- == 0) return &c;
  }
  return nullptr;
}

// The HandleId slot of the reference inside its component, or null when a later write shrank the list.
HandleId* Slot(const PendingReference& r) {
  // The address is worked out now, not when the reference was recorded, so it follows the list as
  // it stands after later writes.
  void* value = r.field->address(*r.owner);
  if (r.listIndex != PendingReference::kNotInList) {
    if (r.listIndex >= r.field->listSize(value)) return nullptr;
    value = r.field->listAt(value, r.listIndex);
  }
  return &r.field->handleId(value);
}

std::optional<FileProblem> Resolve(const PendingReference& r, const PathScope& scope) {
  std::string what;
  SceneObject* target = ResolvePath(scope, r.path, what);
  if (!target) return FileProblem{r.at, "reference " + Quoted(r.path) + ": " + what, r.file};
  HandleId id = target->Id();
  if (r.field->kind == FieldKind::ComponentRef) {
    Component* c = FindComponent(*target, r);
    if (!c) {
      const std::string index = r.componentIndex > 0 ? "[" + std::to_string(r.componentIndex) + "]" : "";
      const std::type_index wanted = r.componentType == typeid(void) ? r.field->componentType : r.componentType;
      return FileProblem{
          r.at, "reference " + Quoted(r.path) + ": the object has no " + RegisteredTypeName(wanted) + index, r.file};
    }
    id = c->Id();
  }
  // A slot that is gone counts as resolved: nothing is written and no problem is reported.
  if (HandleId* slot = Slot(r)) *slot = id;
  return std::nullopt;
}

}  // namespace

std::string RegisteredTypeName(std::type_index type) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  return info ? info->name : type.name();
}

SceneObject* ResolvePath(const PathScope& scope, std::string_view path, std::string& what) {
  if (path.empty()) {
    if (!scope.root) what = "empty path";
    return scope.root;
  }
  // Without a root, the first step searches scope.roots; after it the object found is the parent.
  // "A/B[1]" steps through "A" and "B[1]", while "/A" and "A/" each hold an empty segment and
  // fail.
  SceneObject* at = scope.root;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    at = Step(scope, at, path.substr(start, slash == std::string_view::npos ? slash : slash - start), what);
    if (!at || slash == std::string_view::npos) return at;
    start = slash + 1;
  }
}

// With a mark of 3 and 5 pending, entries 3 and 4 are resolved and the first 3 stay queued for an
// outer part. After a failure the ids already written remain, and the entries behind it are
// dropped unresolved.
std::optional<FileProblem> SceneReferences::ResolveSince(size_t mark, const PathScope& scope) {
  std::optional<FileProblem> problem;
  for (size_t i = mark; i < pending_.size() && !problem; ++i) problem = Resolve(pending_[i], scope);
  pending_.resize(mark);
  return problem;
}

}  // namespace sg
