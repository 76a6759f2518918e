#pragma once

#include <vector>

#include "framework/LanguageZone.h"

namespace melodeck {

class LanguageConfiguration {
 public:
  // Duplicate ids are grouped into lists instead of keeping the first text.
  static inline bool GroupDuplicatesInLists = false;
  static constexpr bool UseSeparateFilesPerLanguage = true;
  static constexpr const char* TranslationFilePath = "Localization/Localization";

  // The languages the user can choose, in this order: German, English, Portuguese, Chinese.
  [[nodiscard]] static std::vector<LanguageZone> GetEnabledLanguages() {
    return {LanguageZone::de_de, LanguageZone::en_gb, LanguageZone::pt_pt, LanguageZone::zh_cn};
  }
};

}  // namespace melodeck
