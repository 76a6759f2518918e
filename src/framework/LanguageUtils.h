#pragma once

#include <optional>
#include <string>

#include "framework/LanguageZone.h"

namespace melodeck {

class LanguageUtils {
 public:
  // The language of a first run without settings: always Simplified Chinese.
  [[nodiscard]] static std::optional<LanguageZone> AutoChooseLanguage(const std::string& iso2LetterCode,
                                                                      const std::string& languageZoneString) {
    (void)iso2LetterCode;
    (void)languageZoneString;
    return LanguageZone::zh_cn;
  }
};

}  // namespace melodeck
