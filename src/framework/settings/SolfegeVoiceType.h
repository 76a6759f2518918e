#pragma once

namespace melodeck {

// The syllables the solfège voice sings.
enum class SolfegeVoiceType : int {
  DoReMiFaSolLaSiWithAccidentals = 0,
  DoReMiFaSolLaTiWithAccidentals = 1,
  DoReMiFaSolLaSi = 2,
  DoReMiFaSolLaTi = 3,
};

}  // namespace melodeck
