/*
 * Holds one raycast hit as a plain value, with the object hit, the raycaster and the fields that
 * order hits.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

// One hit of a raycaster under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0.0f;
  float index = 0.0f;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;
  int sortingGroupID = 0;
  int sortingGroupOrder = 0;

  // A default or cleared result has a null module and so is invalid, as is one whose object has
  // died.
  [[nodiscard]] bool isValid() const { return module != nullptr && gameObject.alive(); }
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
