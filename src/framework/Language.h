#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/state/Instance.h"
#include "framework/CallbackList.h"
#include "framework/LanguageZone.h"

namespace melodeck {

// The translation table of the current language, loaded from its translation sheet.
// Main thread only, apart from adding and removing OnLanguageChanged handlers.
class Language {
 public:
  // Loads the sheet of zone. Skipped when that language is already loaded, unless forceLoad.
  // A sheet that is missing or broken throws TranslationSheetException and leaves the loaded
  // language as it was.
  static void Load(LanguageZone zone, bool forceLoad = false);
  // The text of id; "[undefined (id: " + id + ")]" (and a warning) when there is none.
  [[nodiscard]] static std::string Get(const std::string& id);
  [[nodiscard]] static bool TryGet(const std::string& id, std::string& text);
  [[nodiscard]] static std::vector<std::string> GetList(const std::string& id);
  [[nodiscard]] static bool TryGetList(const std::string& id, std::vector<std::string>& texts);
  static void Unload();
  // Every UTF-16 unit that occurs in a loaded text.
  [[nodiscard]] static std::set<char16_t> CalculateUniqueCharacters();

  [[nodiscard]] static LanguageZone CurrentZone() { return S().currentZone; }
  [[nodiscard]] static bool IsInitialized() { return S().isInitialized; }

  // Runs after every load.
  static inline CallbackList<> OnLanguageChanged;

  // The loaded table; the application object and test fixtures own theirs.
  struct State {
    std::unordered_map<std::string, std::string> translations;
    std::unordered_map<std::string, std::vector<std::string>> translationLists;
    LanguageZone currentZone = LanguageZone::da_dk;
    bool isInitialized = false;
  };
  using Scope = engine::Instance<State>::Scope;

 private:
  static std::string UndefinedText(const std::string& id);

  static State& S() { return engine::Instance<State>::Get(); }
};

}  // namespace melodeck
