#pragma once
// A component that caches its own scene object and transforms.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class GameBehaviour : public engine::Component {
 public:
  engine::GameObject* CachedSceneObject() {
    if (!cachedSceneObject_) cachedSceneObject_ = gameObject();
    return cachedSceneObject_.get();
  }
  engine::Transform* CachedTransform() {
    // A transform can be replaced by a rect transform; the handle then reads empty and refetches.
    if (!cachedTransform_) cachedTransform_ = transform();
    return cachedTransform_.get();
  }
  engine::RectTransform* CachedRectTransform() {
    if (!cachedRectTransform_) cachedRectTransform_ = dynamic_cast<engine::RectTransform*>(transform());
    return cachedRectTransform_.get();
  }

 private:
  engine::Ref<engine::GameObject> cachedSceneObject_;
  engine::Ref<engine::Transform> cachedTransform_;
  engine::Ref<engine::RectTransform> cachedRectTransform_;
};
