/*
 * Turns one of two scene objects on and the other off at start, skipping a reference that is
 * unset.
 */
#include "editing/components/ObjectReplacerBasedOnLanguage.h"

#include "engine/core/GameObject.h"
#include "framework/Language.h"

namespace melodeck {

void ObjectReplacerBasedOnLanguage::Start() {
  const bool chinese = Language::CurrentZone() == LanguageZone::zh_cn;
  if (chineseObject) chineseObject->SetActive(chinese);
  if (normalObject) normalObject->SetActive(!chinese);
}

}  // namespace melodeck
