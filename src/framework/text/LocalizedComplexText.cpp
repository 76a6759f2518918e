/*
 * Rebuilds the whole text from its fragments on each language change and logs an error when the
 * object has no text to take it. With no fragments the result is empty and is still set.
 */
#include "framework/text/LocalizedComplexText.h"

#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/text/LocalizedTextTarget.h"

namespace melodeck {

std::string LocalizedComplexText::Compose() const {
  std::string text;
  for (const Fragment& f : fragments) {
    if (f.Type == FragmentType::LocalizedID) text += Language::Get(f.String);
    else if (f.Type == FragmentType::String) text += f.String;
  }
  return text;
}

void LocalizedComplexText::SetLanguage() {
  if (!SetTextOn(gameObject(), Compose())) engine::Debug::LogError("ERROR: Couldn't find a valid text component for localization!");
}

}  // namespace melodeck
