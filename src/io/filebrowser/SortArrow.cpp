/*
 * Shows either the arrow or its spacer, never both: a sorted column gets the arrow turned to its
 * direction, an unsorted one the spacer. Either reference may be empty and is then passed over.
 */
#include "io/filebrowser/SortArrow.h"

#include "engine/log/Debug.h"
#include "io/filebrowser/FileBrowserHeaderColumn.h"

namespace melodeck {

namespace {

// Calls SetActive only on a change, so an object already in the wanted state is left alone.
void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

bool SortArrow::Show(SortType sort, const engine::Ref<engine::Image>& arrow, const engine::Ref<engine::GameObject>& spacer) {
  engine::GameObject* arrowObject = arrow ? &arrow->gameObject() : nullptr;
  switch (sort) {
    case SortType::Descending:
    case SortType::Ascending:
      if (arrowObject != nullptr) {
        arrowObject->transform().set_localRotation(sort == SortType::Ascending ? FileBrowserHeaderColumn::upRotation
                                                                               : FileBrowserHeaderColumn::downRotation);
      }
      SetShown(arrowObject, true);
      SetShown(spacer.get(), false);
      return true;
    case SortType::None:
      SetShown(arrowObject, false);
      SetShown(spacer.get(), true);
      return true;
  }
  // Reached only by a value outside the enumerators, because each case above returns.
  SetShown(arrowObject, false);
  SetShown(spacer.get(), true);
  engine::Debug::LogError("No valid SortType found");
  return false;
}

}  // namespace melodeck
