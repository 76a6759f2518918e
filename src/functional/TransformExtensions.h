#pragma once

#include "engine/core/Transform.h"
#include "functional/TransformWalk.h"

namespace melodeck {

// Setters of single components of a transform's position and scale: each reads the vector,
// changes the named components and writes the whole vector back.
class TransformExtensions {
 public:
  using T = engine::Transform;

  static void SetLocalPositionX(T& t, float v);
  static void SetLocalPositionY(T& t, float v);
  static void SetLocalPositionZ(T& t, float v);
  static void SetLocalPositionXY(T& t, float x, float y);
  static void AddToLocalPositionX(T& t, float v);
  static void AddToLocalPositionY(T& t, float v);
  static void AddToLocalPositionZ(T& t, float v);

  static void SetPositionX(T& t, float v);
  static void SetPositionY(T& t, float v);
  static void SetPositionZ(T& t, float v);
  static void SetPositionXY(T& t, float x, float y);
  static void AddToPositionX(T& t, float v);
  static void AddToPositionY(T& t, float v);
  static void AddToPositionZ(T& t, float v);

  static void SetLocalScaleX(T& t, float v);
  static void SetLocalScaleY(T& t, float v);
  static void SetLocalScaleZ(T& t, float v);
  static void SetLocalScaleXY(T& t, float x, float y);
  static void AddToLocalScaleX(T& t, float v);
  static void AddToLocalScaleY(T& t, float v);
  static void AddToLocalScaleZ(T& t, float v);
  // Scales x and y by the factor that makes x (or y) the value; z is kept.
  static void SetLocalScaleXAndKeepAspect2D(T& t, float x);
  static void SetLocalScaleYAndKeepAspect2D(T& t, float y);
  // Scales all three components by the factor that makes the named one the value.
  static void SetLocalScaleXAndKeepAspect(T& t, float v);
  static void SetLocalScaleYAndKeepAspect(T& t, float v);
  static void SetLocalScaleZAndKeepAspect(T& t, float v);

  // Destroys the object of every child (at the end of the frame).
  static void DestroyAllChildren(T& t);
  // A lazy pre-order walk; a node the filter rejects is left out while its subtree is walked.
  [[nodiscard]] static TransformWalk IterateChildrenRecursively(T& t, bool includeSelf = true, TransformWalk::Filter filter = {});
  // Sets the layer of every object that IterateChildrenRecursively(t, true, filter) yields.
  static void SetLayerRecursively(T& t, int layer, TransformWalk::Filter filter = {});
};

}  // namespace melodeck
