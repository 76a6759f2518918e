/*
 * Loads one language's column of a translation sheet into two tables, one for single texts and one
 * for grouped duplicates, and answers lookups from them. Load builds both tables aside, installs
 * them in the shared state, connects the score model's message lookup and then runs the change
 * handlers. Get and GetList fall back to a marker text with a warning, while the Try forms return
 * false and leave the output argument as it was.
 */
#include "framework/Language.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/log/Debug.h"
#include "framework/CsvReader.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/TranslationSheetException.h"
#include "score/ModelText.h"

namespace melodeck {

namespace {
// Appends the UTF-16 units of a UTF-8 text; malformed bytes become U+FFFD.
void AddUnits(const std::string& text, std::set<char16_t>& units) {
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
      cp = c & 0x07;
    } else {
      len = 0;
    }
    // A byte that cannot start a character, or a sequence cut off by the end of the text, counts
    // as one malformed byte; decoding resumes at the next byte.
    if (len == 0 || i + len > text.size()) {
      units.insert(u'\uFFFD');
      ++i;
      continue;
    }
    bool valid = true;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) valid = false;
      // Each continuation byte adds six bits. For C3 A9 the lead byte leaves 3, and 3 << 6 joined
      // with 0x29 gives 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid || cp > 0x10FFFF) {
      units.insert(u'\uFFFD');
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Characters above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, whose upper bits
      // give 0xD83D and whose lower ten bits give 0xDE00.
      cp -= 0x10000;
      units.insert(static_cast<char16_t>(0xD800 + (cp >> 10)));
      units.insert(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.insert(static_cast<char16_t>(cp));
    }
    i += len;
  }
}
}  // namespace

void Language::Load(LanguageZone zone, bool forceLoad) {
  // The zone alone is not enough to skip the load, because currentZone holds a value even when no
  // language is loaded.
  if (!forceLoad && S().isInitialized && zone == S().currentZone) return;
  const std::string code = LanguageTypeExtensions::ToZoneName(zone);
  const std::string path = std::string(LanguageConfiguration::TranslationFilePath) + " " + code;
  auto text = engine::Resources::LoadText(path);
  if (!text) throw TranslationSheetException("Translation sheet \"" + path + "\" not found");

  const auto rows = CsvReader::Parse(*text);
  // Parse returns at least one row, so front() is valid even for an empty sheet, which then ends
  // in the missing column exception.
  const auto& header = rows.front();
  auto it = std::find(header.begin(), header.end(), code);
  if (it == header.end()) throw TranslationSheetException("Translation sheet has no column " + code);
  const size_t column = static_cast<size_t>(it - header.begin());

  // A new table replaces the loaded one only when the whole sheet reads.
  std::unordered_map<std::string, std::string> newTranslations;
  std::unordered_map<std::string, std::vector<std::string>> newLists;
  const bool group = LanguageConfiguration::GroupDuplicatesInLists;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // A sheet that ends in a line feed gets here too, since Parse makes a last row without fields
    // of it.
    if (row.empty()) {
      engine::Debug::LogError("Translation Sheet line " + std::to_string(r) +
                              " is empty.\nThis usually happens due to incorrect line endings. Change them to "
                              "Unix(LF) using Sublime.");
      continue;
    }
    if (row.size() <= column) {
      throw TranslationSheetException("Translation Sheet line " + std::to_string(r) + " has no text for " + code);
    }
    const std::string& id = row[0];
    const std::string& value = row[column];
    // With grouping on, an id with texts a, b and c puts a in newTranslations, moves a and b to
    // newLists, then appends c there. An id is thus in one table only, and Get does not find a
    // grouped id. With grouping off, the first text stays and later ones are only warned about.
    if (auto list = newLists.find(id); group && list != newLists.end()) {
      list->second.push_back(value);
    } else if (auto found = newTranslations.find(id); found == newTranslations.end()) {
      newTranslations.emplace(id, value);
    } else if (group) {
      newLists[id] = {found->second, value};
      newTranslations.erase(found);
    } else {
      engine::Debug::LogWarning("Found duplicate ID " + id);
    }
  }
  S().translations = std::move(newTranslations);
  S().translationLists = std::move(newLists);
  S().isInitialized = true;
  S().currentZone = zone;
  // The score model's translated messages come from here once a language is loaded.
  ModelText::SetLookup([](const std::string& id) -> std::optional<std::string> {
    // Tested at each call because the lookup stays set after Unload; it then reports no text
    // instead of Get's marker.
    if (!S().isInitialized) return std::nullopt;
    return Get(id);
  });
  // Comes last so that handlers already see the new texts and zone.
  OnLanguageChanged.Invoke();
}

std::string Language::UndefinedText(const std::string& id) {
  std::string text = "[undefined (id: " + id + ")]";
  engine::Debug::LogWarning(text);
  return text;
}

std::string Language::Get(const std::string& id) {
  std::string text;
  if (TryGet(id, text)) return text;
  return UndefinedText(id);
}

bool Language::TryGet(const std::string& id, std::string& text) {
  auto it = S().translations.find(id);
  if (it == S().translations.end()) return false;
  text = it->second;
  return true;
}

std::vector<std::string> Language::GetList(const std::string& id) {
  std::vector<std::string> texts;
  if (TryGetList(id, texts)) return texts;
  return {UndefinedText(id)};
}

// An id with a single text comes back as a list of one, so callers need not know whether it was
// grouped.
bool Language::TryGetList(const std::string& id, std::vector<std::string>& texts) {
  if (auto it = S().translationLists.find(id); it != S().translationLists.end()) {
    texts = it->second;
    return true;
  }
  if (auto it = S().translations.find(id); it != S().translations.end()) {
    texts = {it->second};
    return true;
  }
  return false;
}

void Language::Unload() {
  S().currentZone = LanguageZone::en_gb;
  // Makes the next Load read its sheet whichever zone it is given. The change handlers do not run
  // here.
  S().isInitialized = false;
  S().translations.clear();
  S().translationLists.clear();
}

std::set<char16_t> Language::CalculateUniqueCharacters() {
  std::set<char16_t> units;
  for (const auto& [id, text] : S().translations) AddUnits(text, units);
  for (const auto& [id, list] : S().translationLists) {
    for (const auto& text : list) AddUnits(text, units);
  }
  return units;
}

}  // namespace melodeck
