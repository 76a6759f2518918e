/*
 * Translates a language zone into its sheet code, its native name or its member name through one
 * table indexed by the zone's number. The first two go through RowOf, which throws for a number
 * outside the table.
 */
#include "framework/LanguageTypeExtensions.h"

#include <array>
#include <stdexcept>

namespace melodeck {

namespace {
// A row is found by position alone, so the rows must keep the order of the enumeration's values.
struct Row {
  const char* member;
  const char* code;
  const char* native;
};

// The Russian name keeps the Latin "y" it has always been stored with.
const std::array<Row, 14> kRows{{
    {"da_dk", "da", "Dansk"},
    {"de_de", "de-DE", "Deutsch"},
    {"en_gb", "en-GB", "English"},
    {"es_es", "es-ES", "Español"},
    {"fr_fr", "fr-FR", "Français"},
    {"it_it", "it-IT", "Italiano"},
    {"hr_hr", "hr", "Hrvatski"},
    {"hu_hu", "hu", "Magyar"},
    {"nl_nl", "nl", "Nederlands"},
    {"pt_br", "pt-BR", "Português (Brasil)"},
    {"pt_pt", "pt-PT", "Português (Portugal)"},
    {"ru_ru", "ru", "Р" "y" "сский"},
    {"sl_sl", "sl", "Slovenščina"},
    {"zh_cn", "zh-CN", "简体中文"},
}};

const Row& RowOf(LanguageZone zone) {
  int v = static_cast<int>(zone);
  // Valid numbers are 0 to 13; a negative one must be caught before the cast to size_t.
  if (v < 0 || v >= static_cast<int>(kRows.size())) {
    throw std::invalid_argument("Unknown LanguageZone " + std::to_string(v));
  }
  return kRows[static_cast<size_t>(v)];
}
}  // namespace

std::string LanguageTypeExtensions::ToZoneName(LanguageZone zone) { return RowOf(zone).code; }

std::string LanguageTypeExtensions::ToNativeName(LanguageZone zone) { return RowOf(zone).native; }

std::string LanguageTypeExtensions::EnumName(LanguageZone zone) {
  int v = static_cast<int>(zone);
  // Has its own range check instead of using RowOf, so that 14 gives "14" rather than an
  // exception.
  if (v < 0 || v >= static_cast<int>(kRows.size())) return std::to_string(v);
  return kRows[static_cast<size_t>(v)].member;
}

}  // namespace melodeck
