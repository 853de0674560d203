// The 2D contacts between user-interface colliders as a component hears them (UiCollider.h).
//
// Derive a component from Component and this interface. Every such component of an element whose
// collider touches another hears it, enabled or not, while its object is active.
#pragma once

namespace sg {

class UiCollider;

class UiContactListener {
 public:
  virtual ~UiContactListener() = default;

  // `other` is the other element's collider; Stay follows Enter in the same frame, then comes every frame
  // the two still touch; Exit the first frame they do not (also when the other is hidden or disabled).
  // NOTE: no Exit comes when the other element is destroyed.
  virtual void OnUiTriggerEnter(UiCollider& /*other*/) {}
  virtual void OnUiTriggerStay(UiCollider& /*other*/) {}
  virtual void OnUiTriggerExit(UiCollider& /*other*/) {}

 protected:
  UiContactListener() = default;
  UiContactListener(const UiContactListener&) = default;
  UiContactListener& operator=(const UiContactListener&) = default;
};

}  // namespace sg
