#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/LanguageZone.h"

namespace melodeck {

// Reads a LanguageZone from the settings file: the member name, a number, or the older spellings
// "enGB", "ptPT" and "deDE". Writing is by member name.
class LanguageEnumConverter {
 public:
  LanguageEnumConverter();

  // nullopt when the token is null or names no language.
  [[nodiscard]] std::optional<LanguageZone> Read(const engine::Json& token) const;
  [[nodiscard]] engine::Json Write(LanguageZone zone) const;
  static bool MatchLanguageZones(const std::string& text, LanguageZone& zone);

 private:
  std::vector<LanguageZone> languageZones;
};

}  // namespace melodeck
