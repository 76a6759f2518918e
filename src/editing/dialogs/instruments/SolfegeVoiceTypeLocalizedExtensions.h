#pragma once

#include <string>

#include "framework/settings/SolfegeVoiceType.h"

namespace melodeck {

class SolfegeVoiceTypeLocalizedExtensions {
 public:
  // Another value throws UnknownEnumValueException.
  [[nodiscard]] static std::string ToLocalizedName(SolfegeVoiceType type);
};

}  // namespace melodeck
