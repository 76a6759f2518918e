/*
 * Turns settings-file tokens into LanguageZone values and back. Read tries the three older
 * spellings first, then the name of each zone in number order, and takes an integer as the zone's
 * number. Anything else gives nullopt, which leaves the choice of a fallback to the caller.
 */
#include "framework/settings/LanguageEnumConverter.h"

#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"

namespace melodeck {

namespace {
// Bounds both the name search and the numeric form: 13 is accepted, 14 is not. A zone numbered
// past it could be written but not read back.
constexpr int LANGUAGE_ZONE_COUNT = 14;
}

LanguageEnumConverter::LanguageEnumConverter() : languageZones(LanguageConfiguration::GetEnabledLanguages()) {}

bool LanguageEnumConverter::MatchLanguageZones(const std::string& text, LanguageZone& zone) {
  // Without a match `zone` stays unassigned, so test the result before using it.
  if (text == "enGB") zone = LanguageZone::en_gb;
  else if (text == "ptPT") zone = LanguageZone::pt_pt;
  else if (text == "deDE") zone = LanguageZone::de_de;
  else return false;
  return true;
}

std::optional<LanguageZone> LanguageEnumConverter::Read(const engine::Json& token) const {
  if (token.is_string()) {
    const auto& text = token.get_ref<const std::string&>();
    LanguageZone zone;
    if (MatchLanguageZones(text, zone)) return zone;
    for (int i = 0; i < LANGUAGE_ZONE_COUNT; ++i) {
      auto candidate = static_cast<LanguageZone>(i);
      if (LanguageTypeExtensions::EnumName(candidate) == text) return candidate;
    }
    return std::nullopt;
  }
  if (token.is_number_integer()) {
    auto raw = token.get<long long>();
    if (raw >= 0 && raw < LANGUAGE_ZONE_COUNT) return static_cast<LanguageZone>(raw);
  }
  return std::nullopt;
}

engine::Json LanguageEnumConverter::Write(LanguageZone zone) const { return LanguageTypeExtensions::EnumName(zone); }

}  // namespace melodeck
