#pragma once

#include "framework/settings/SolfegeVoiceType.h"

namespace melodeck {

// The solfège voice was set.
struct SolfegeVoiceChangeEvent {
  SolfegeVoiceType SolfegeVoice = SolfegeVoiceType::DoReMiFaSolLaSiWithAccidentals;
};

}  // namespace melodeck
