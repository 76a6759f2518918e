#pragma once

#include "engine/core/Transform.h"

namespace melodeck {

// Exchanges the places of two children of one parent in their parent's order.
inline void SwapSiblings(engine::Transform& a, engine::Transform& b) {
  const int ia = a.GetSiblingIndex(), ib = b.GetSiblingIndex();
  if (ia == ib) return;
  engine::Transform& first = ia < ib ? a : b;
  engine::Transform& second = ia < ib ? b : a;
  second.SetSiblingIndex(ia < ib ? ia : ib);
  first.SetSiblingIndex(ia < ib ? ib : ia);
}

}  // namespace melodeck
