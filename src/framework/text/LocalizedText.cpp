/*
 * Looks up the id in the loaded language and writes the result to the object's text, again
 * whenever the id changes. The two UpdateFromLanguage methods load through the static Language, so
 * the switch is not confined to this text.
 */
#include "framework/text/LocalizedText.h"

#include "engine/log/Debug.h"
#include "framework/Language.h"
#include "framework/text/LocalizedTextTarget.h"

namespace melodeck {

void LocalizedText::SetLanguage() {
  if (!SetTextOn(gameObject(), Language::Get(ID))) {
    engine::Debug::LogError("ERROR: Couldn't find a valid text component for localization! Click here to see on which object.",
                            &gameObject());
  }
}

void LocalizedText::SetID(std::string newID) {
  ID = std::move(newID);
  SetLanguage();
}

void LocalizedText::UpdateFromLanguage_en_gb() {
  Language::Load(LanguageZone::en_gb, true);
  SetLanguage();
}

void LocalizedText::UpdateFromLanguage_pt_pt() {
  Language::Load(LanguageZone::pt_pt, true);
  SetLanguage();
}

}  // namespace melodeck
