#pragma once

namespace melodeck {

// The languages the app knows; GetEnabledLanguages says which are offered.
enum class LanguageZone : int {
  da_dk = 0,
  de_de = 1,
  en_gb = 2,
  es_es = 3,
  fr_fr = 4,
  it_it = 5,
  hr_hr = 6,
  hu_hu = 7,
  nl_nl = 8,
  pt_br = 9,
  pt_pt = 10,
  ru_ru = 11,
  sl_sl = 12,
  zh_cn = 13,
};

}  // namespace melodeck
