/*
 * Walks a tree of rectangles twice per axis, first asking layout elements for their sizes and then
 * letting layout controllers apply them. Inactive objects end the walk for their whole subtree, as
 * do children without a RectTransform.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class T>
std::vector<T*> Active(GameObject& o) {
  std::vector<T*> result;
  for (const auto& c : o.components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
  }
  return result;
}

void Gather(RectTransform& rect, int axis) {
  if (!rect.gameObject().activeInHierarchy()) return;
  // Children go first because a parent's totals are built from sizes its children have already
  // calculated.
  for (int i = 0; i < rect.childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i))) Gather(*child, axis);
  }
  for (auto* element : Active<ILayoutElement>(rect.gameObject())) {
    if (axis == 0) element->CalculateLayoutInputHorizontal();
    else element->CalculateLayoutInputVertical();
  }
}

void Control(RectTransform& rect, int axis) {
  if (!rect.gameObject().activeInHierarchy()) return;
  auto controllers = Active<ILayoutController>(rect.gameObject());
  // Pass 0 runs self controllers and pass 1 the rest, so a group sees its own final size before
  // placing children.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto* c : controllers) {
      if (c->isSelfController() != (pass == 0)) continue;
      if (axis == 0) c->SetLayoutHorizontal();
      else c->SetLayoutVertical();
    }
  }
  for (int i = 0; i < rect.childCount(); ++i) {
    if (auto* child = dynamic_cast<RectTransform*>(&rect.GetChild(i))) Control(*child, axis);
  }
}
}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform& root) {
  // Widths are already applied when heights are gathered, so a height may depend on the width.
  for (int axis = 0; axis < 2; ++axis) {
    Gather(root, axis);
    Control(root, axis);
  }
}

}  // namespace engine
