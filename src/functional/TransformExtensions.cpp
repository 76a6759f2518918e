/*
 * Changes single components of a transform's local position, world position or local scale, and
 * walks or clears its children. The component methods share three helpers that read the whole
 * vector, let a lambda change it and write it back, so the untouched components return with the
 * values just read. The recursive operations rest on TransformWalk: IterateChildrenRecursively
 * builds the walk and SetLayerRecursively loops over it.
 */
#include "functional/TransformExtensions.h"

#include "engine/core/GameObject.h"

namespace melodeck {

using engine::Vector3;
using T = engine::Transform;

namespace {

// Works on a local copy, so the transform sees one write, after edit has finished. The lambdas may
// capture by reference because edit runs before this returns.
template <class F>
void EditLocalPosition(T& t, F&& edit) {
  Vector3 v = t.localPosition();
  edit(v);
  t.set_localPosition(v);
}
// The same steps in world space. Under a rotated parent, changing one world coordinate can alter
// several local ones.
template <class F>
void EditPosition(T& t, F&& edit) {
  Vector3 v = t.position();
  edit(v);
  t.set_position(v);
}
template <class F>
void EditLocalScale(T& t, F&& edit) {
  Vector3 v = t.localScale();
  edit(v);
  t.set_localScale(v);
}

}  // namespace

void TransformExtensions::SetLocalPositionX(T& t, float x) { EditLocalPosition(t, [&](Vector3& v) { v.x = x; }); }
void TransformExtensions::SetLocalPositionY(T& t, float y) { EditLocalPosition(t, [&](Vector3& v) { v.y = y; }); }
void TransformExtensions::SetLocalPositionZ(T& t, float z) { EditLocalPosition(t, [&](Vector3& v) { v.z = z; }); }
// Sets both in one read and one write, where calling the X and Y setters in turn would take two of
// each.
void TransformExtensions::SetLocalPositionXY(T& t, float x, float y) {
  EditLocalPosition(t, [&](Vector3& v) {
    v.x = x;
    v.y = y;
  });
}
// The amount is added to the current value, so repeated calls accumulate, unlike the setters.
void TransformExtensions::AddToLocalPositionX(T& t, float d) { EditLocalPosition(t, [&](Vector3& v) { v.x += d; }); }
void TransformExtensions::AddToLocalPositionY(T& t, float d) { EditLocalPosition(t, [&](Vector3& v) { v.y += d; }); }
void TransformExtensions::AddToLocalPositionZ(T& t, float d) { EditLocalPosition(t, [&](Vector3& v) { v.z += d; }); }

void TransformExtensions::SetPositionX(T& t, float x) { EditPosition(t, [&](Vector3& v) { v.x = x; }); }
void TransformExtensions::SetPositionY(T& t, float y) { EditPosition(t, [&](Vector3& v) { v.y = y; }); }
void TransformExtensions::SetPositionZ(T& t, float z) { EditPosition(t, [&](Vector3& v) { v.z = z; }); }
void TransformExtensions::SetPositionXY(T& t, float x, float y) {
  EditPosition(t, [&](Vector3& v) {
    v.x = x;
    v.y = y;
  });
}
void TransformExtensions::AddToPositionX(T& t, float d) { EditPosition(t, [&](Vector3& v) { v.x += d; }); }
void TransformExtensions::AddToPositionY(T& t, float d) { EditPosition(t, [&](Vector3& v) { v.y += d; }); }
void TransformExtensions::AddToPositionZ(T& t, float d) { EditPosition(t, [&](Vector3& v) { v.z += d; }); }

void TransformExtensions::SetLocalScaleX(T& t, float x) { EditLocalScale(t, [&](Vector3& v) { v.x = x; }); }
void TransformExtensions::SetLocalScaleY(T& t, float y) { EditLocalScale(t, [&](Vector3& v) { v.y = y; }); }
void TransformExtensions::SetLocalScaleZ(T& t, float z) { EditLocalScale(t, [&](Vector3& v) { v.z = z; }); }
void TransformExtensions::SetLocalScaleXY(T& t, float x, float y) {
  EditLocalScale(t, [&](Vector3& v) {
    v.x = x;
    v.y = y;
  });
}
void TransformExtensions::AddToLocalScaleX(T& t, float d) { EditLocalScale(t, [&](Vector3& v) { v.x += d; }); }
void TransformExtensions::AddToLocalScaleY(T& t, float d) { EditLocalScale(t, [&](Vector3& v) { v.y += d; }); }
void TransformExtensions::AddToLocalScaleZ(T& t, float d) { EditLocalScale(t, [&](Vector3& v) { v.z += d; }); }

// Scales x and y by the same factor and leaves z alone: (2, 3, 4) with x = 4 gives a factor of 2
// and (4, 6, 4). The current x is the divisor, so it must not be zero.
void TransformExtensions::SetLocalScaleXAndKeepAspect2D(T& t, float x) {
  EditLocalScale(t, [&](Vector3& v) {
    float f = x / v.x;
    v.x *= f;
    v.y *= f;
  });
}
void TransformExtensions::SetLocalScaleYAndKeepAspect2D(T& t, float y) {
  EditLocalScale(t, [&](Vector3& v) {
    // Computed before either component changes, since v.y is both the divisor and a value being
    // scaled.
    float f = y / v.y;
    v.x *= f;
    v.y *= f;
  });
}
// Unlike the 2D form this scales z too: (2, 3, 4) with x = 4 becomes (4, 6, 8). The current x must
// not be zero.
void TransformExtensions::SetLocalScaleXAndKeepAspect(T& t, float x) {
  EditLocalScale(t, [&](Vector3& v) { v *= x / v.x; });
}
void TransformExtensions::SetLocalScaleYAndKeepAspect(T& t, float y) {
  EditLocalScale(t, [&](Vector3& v) { v *= y / v.y; });
}
// Here z sets the factor: (2, 3, 4) with z = 2 is halved to (1, 1.5, 2). The current z must not be
// zero.
void TransformExtensions::SetLocalScaleZAndKeepAspect(T& t, float z) {
  EditLocalScale(t, [&](Vector3& v) { v *= z / v.z; });
}

void TransformExtensions::DestroyAllChildren(T& t) {
  // Destruction happens at the end of the frame, so the child count stays put during the loop.
  for (int i = 0; i < t.childCount(); ++i) engine::Object::Destroy(&t.GetChild(i).gameObject());
}

TransformWalk TransformExtensions::IterateChildrenRecursively(T& t, bool includeSelf, TransformWalk::Filter filter) {
  return TransformWalk(t, includeSelf, std::move(filter), TransformWalk::Rejected::SkipNode);
}

// Passes true for includeSelf, so the walk covers t as well as its descendants, subject to the
// filter.
void TransformExtensions::SetLayerRecursively(T& t, int layer, TransformWalk::Filter filter) {
  for (T& node : IterateChildrenRecursively(t, true, std::move(filter))) node.gameObject().set_layer(layer);
}

}  // namespace melodeck
