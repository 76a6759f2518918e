#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/LanguageZone.h"
#include "framework/text/FontAsset.h"
#include "framework/text/LocalizationListener.h"

namespace melodeck {

// Keeps the fonts able to draw the language's characters: on every language load it restores
// each base font's fallbacks as they were at creation, puts the language's own font first where
// configured, and fills that font (and dynamic fallbacks made for it) with every character of
// the loaded texts.
class FontFallbackMaster : public LocalizationListener {
 public:
  struct LanguageFontReplacement {
    melodeck::LanguageZone LanguageZone = melodeck::LanguageZone::en_gb;
    std::shared_ptr<melodeck::FontAsset> FontAsset;
    bool IsFirstFallback = false;
    // Authoring aid: a member name ("zh_cn") or a number.
    std::string languageZoneAsString;
    // Sets LanguageZone from languageZoneAsString when that names a zone; else leaves it.
    void ParseLanguageZone();
  };
  struct FontConfig {
    std::shared_ptr<FontAsset> BaseFontAsset;
    std::vector<LanguageFontReplacement> FontReplacementNames;
    // The base font's fallbacks as they were when the master was created.
    std::vector<std::shared_ptr<FontAsset>> DefaultFallbackFontAssets;
  };

  std::vector<FontConfig> fontConfigs;
  int fallbackAtlasSize = 1024;

  void Awake() override;
  void OnDestroy() override;
  void SetLanguage() override;
  // The validation hook of the authoring environment.
  void OnValidate();

  [[nodiscard]] const std::vector<std::shared_ptr<FontAsset>>& loadedConcreteFontAssets() const { return loaded_; }

 private:
  void ReleaseLoadedFonts();
  void RestoreDefaults();
  void AddEssentialCharacters(const std::shared_ptr<FontAsset>& asset, bool withAscii);
  void AddCharacters(const std::shared_ptr<FontAsset>& owner, const std::u32string& characters);
  [[nodiscard]] std::shared_ptr<FontAsset> CreateDynamicFontAsset(const FontAsset& owner) const;

  std::vector<std::shared_ptr<FontAsset>> loaded_;
};

}  // namespace melodeck
