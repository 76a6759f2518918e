/*
 * Connects the virtual SetLanguage to the language event from Awake to OnDestroy; a subclass that
 * overrides either must also call it here.
 */
#include "framework/text/LocalizationListener.h"

#include "framework/Language.h"

namespace melodeck {

void LocalizationListener::Awake() {
  Language::OnLanguageChanged.Add(Callback<void()>::Bind(this, &LocalizationListener::SetLanguage));
  SetLanguage();
}

void LocalizationListener::OnDestroy() {
  Language::OnLanguageChanged.Remove(Callback<void()>::Bind(this, &LocalizationListener::SetLanguage));
}

}  // namespace melodeck
