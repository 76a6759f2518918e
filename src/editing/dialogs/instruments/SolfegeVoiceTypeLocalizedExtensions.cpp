/*
 * Maps each solfege voice type to a fixed Language key and returns the text found under it, so the
 * enum and the language entries must be kept in step.
 */
#include "editing/dialogs/instruments/SolfegeVoiceTypeLocalizedExtensions.h"

#include "framework/Language.h"
#include "framework/UnknownEnumValueException.h"

namespace melodeck {

std::string SolfegeVoiceTypeLocalizedExtensions::ToLocalizedName(SolfegeVoiceType type) {
  switch (type) {
    case SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals: return Language::Get("solfege-doresi-with-accidentals");
    case SolfegeVoiceType::DoReMiFaSolLaTiWithAccidentals: return Language::Get("solfege-doreti-with-accidentals");
    case SolfegeVoiceType::DoReMiFaSolLaSi: return Language::Get("solfege-doresi");
    case SolfegeVoiceType::DoReMiFaSolLaTi: return Language::Get("solfege-doreti");
  }
  // Reached only when the stored integer matches no enumerator; the message carries that integer.
  throw UnknownEnumValueException("Unknown SolfegeVoiceType " + std::to_string(static_cast<int>(type)));
}

}  // namespace melodeck
