/*
 * Swaps fallback fonts to suit the current language. Awake remembers each base font's own fallback
 * table; SetLanguage returns to those tables, then puts the matching replacement font in front
 * where its entry asks for that and fills it with the characters the language needs. Fonts filled
 * this way are kept in loaded_, so that the next language change or OnDestroy can empty them. The
 * tables belong to shared font assets, so a change here reaches whatever else uses the same asset.
 */
#include "framework/text/FontFallbackMaster.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "framework/Language.h"
#include "framework/LanguageTypeExtensions.h"

namespace melodeck {

namespace {


// Limits the assets AddCharacters creates in its loop for one call; the spare one at its end comes
// on top.
constexpr int kMaxExtraAssets = 10;

}  // namespace

// Tries the zone names from 0 up to zh_cn first, then reads the text as a number. Text that is
// neither leaves LanguageZone unchanged.
void FontFallbackMaster::LanguageFontReplacement::ParseLanguageZone() {
  if (languageZoneAsString.empty()) return;
  for (int i = 0; i <= static_cast<int>(LanguageZone::zh_cn); ++i) {
    if (LanguageTypeExtensions::EnumName(static_cast<melodeck::LanguageZone>(i)) == languageZoneAsString) {
      LanguageZone = static_cast<melodeck::LanguageZone>(i);
      return;
    }
  }
  int number = 0;
  const char* begin = languageZoneAsString.data();
  const char* end = begin + languageZoneAsString.size();
  auto [ptr, ec] = std::from_chars(begin, end, number);
  // Requiring ptr == end refuses text with a numeric start only, such as "12abc".
  if (ec == std::errc() && ptr == end) LanguageZone = static_cast<melodeck::LanguageZone>(number);
}

// The tables are saved before the base class wakes, because RestoreDefaults would write back empty
// ones if SetLanguage ran first.
void FontFallbackMaster::Awake() {
  for (auto& config : fontConfigs) {
    if (config.BaseFontAsset) config.DefaultFallbackFontAssets = config.BaseFontAsset->fallbackFontAssetTable;
  }
  LocalizationListener::Awake();
}

void FontFallbackMaster::OnDestroy() {
  ReleaseLoadedFonts();
  RestoreDefaults();
  LocalizationListener::OnDestroy();
}

void FontFallbackMaster::OnValidate() {
  for (auto& config : fontConfigs) {
    for (auto& replacement : config.FontReplacementNames) replacement.ParseLanguageZone();
  }
}

void FontFallbackMaster::ReleaseLoadedFonts() {
  for (const auto& asset : loaded_) {
    asset->ClearFontAssetData(true);
    // The fallbacks include the dynamic assets AddCharacters attached. They are emptied and then
    // unlinked, or each language change would add more of them to the same font.
    for (const auto& fallback : asset->fallbackFontAssetTable) {
      if (fallback) fallback->ClearFontAssetData(true);
    }
    asset->fallbackFontAssetTable.clear();
  }
  loaded_.clear();
}

void FontFallbackMaster::RestoreDefaults() {
  for (auto& config : fontConfigs) {
    if (config.BaseFontAsset) config.BaseFontAsset->fallbackFontAssetTable = config.DefaultFallbackFontAssets;
  }
}

void FontFallbackMaster::SetLanguage() {
  // Releasing comes before restoring: it clears the fallback table of each loaded font, and a
  // loaded font that is also some entry's base font gets its saved table back only afterwards.
  ReleaseLoadedFonts();
  RestoreDefaults();
  if (Language::IsInitialized()) engine::FontLibrary::SetLanguage(LanguageTypeExtensions::ToZoneName(Language::CurrentZone()));
  for (auto& config : fontConfigs) {
    if (!config.BaseFontAsset || config.FontReplacementNames.empty()) continue;
    auto it = std::find_if(config.FontReplacementNames.begin(), config.FontReplacementNames.end(),
                           [](const LanguageFontReplacement& r) { return r.LanguageZone == Language::CurrentZone(); });
    if (it == config.FontReplacementNames.end() || !it->FontAsset) continue;
    const std::shared_ptr<FontAsset>& font = it->FontAsset;
    if (it->IsFirstFallback) {
      auto& table = config.BaseFontAsset->fallbackFontAssetTable;
      // Removing the font first moves it instead of listing it twice: A, B, font becomes font, A,
      // B.
      std::erase(table, font);
      table.insert(table.begin(), font);
    }
    // A font shared by several entries is filled once, but this test comes after the table change
    // so that every base font still gets its new order.
    if (std::find(loaded_.begin(), loaded_.end(), font) != loaded_.end()) continue;
    AddEssentialCharacters(font, it->IsFirstFallback);
    loaded_.push_back(font);
  }
}

void FontFallbackMaster::AddEssentialCharacters(const std::shared_ptr<FontAsset>& asset, bool withAscii) {
  std::set<char32_t> characters;
  for (char16_t unit : Language::CalculateUniqueCharacters()) {
    // Halves of surrogate pairs are no characters of their own.
    if (unit < 0xD800 || unit > 0xDFFF) characters.insert(unit);
  }
  if (withAscii) {
    for (char32_t c = 32; c <= 126; ++c) characters.insert(c);
    // Together with the range above this covers printable ASCII and the upper part of Latin-1,
    // leaving out the control codes 127 to 159.
    for (char32_t c = 160; c <= 255; ++c) characters.insert(c);
  }
  AddCharacters(asset, std::u32string(characters.begin(), characters.end()));
}

// Offers the characters to the owner, then passes whatever is left to fresh assets of the same
// family. An exception is logged and does not prevent the spare asset at the end.
void FontFallbackMaster::AddCharacters(const std::shared_ptr<FontAsset>& owner, const std::u32string& characters) {
  int attempts = 0;
  try {
    std::shared_ptr<FontAsset> target = owner;
    std::u32string remaining = characters;
    while (true) {
      target->ReadFontAssetDefinition();
      std::u32string missing;
      if (target->TryAddCharacters(remaining, missing)) break;
      // When a fresh asset takes none of the leftovers, the font lacks them and more assets would
      // not help. With 100 characters of which 3 cannot be drawn, the first pass leaves 3, the
      // fresh asset leaves the same 3, and the loop ends with the warning.
      if (missing.size() == remaining.size() && remaining != characters) {
        engine::Debug::LogWarning(fmt::format("Couldn't add {0} to {1}:\n{2}", remaining.size(), owner->name(), engine::EncodeUtf8(remaining)));
        break;
      }
      auto fresh = CreateDynamicFontAsset(*owner);
      owner->fallbackFontAssetTable.push_back(fresh);
      target = fresh;
      remaining = std::move(missing);
      if (++attempts >= kMaxExtraAssets) break;
    }
    if (attempts >= kMaxExtraAssets - 1) {
      engine::Debug::LogError(fmt::format("Infinite loop adding characters to {0}:\n{1}", owner->name(), engine::EncodeUtf8(characters)));
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(fmt::format("Error adding characters to {0}:\n{1}\n\n", owner->name(), engine::EncodeUtf8(characters)) + e.what());
  }
  // A spare dynamic atlas for characters met later (typed text).
  owner->fallbackFontAssetTable.push_back(CreateDynamicFontAsset(*owner));
}

std::shared_ptr<FontAsset> FontFallbackMaster::CreateDynamicFontAsset(const FontAsset& owner) const {
  auto asset = FontAsset::CreateFontAsset(owner.family(), owner.samplingPointSize(), owner.atlasPadding(), AtlasRenderMode::SDFAA,
                                          fallbackAtlasSize, fallbackAtlasSize, AtlasPopulationMode::Dynamic, true);
  asset->lineHeight = owner.lineHeight;
  asset->normalStyle = owner.normalStyle;
  asset->boldStyle = owner.boldStyle;
  return asset;
}

}  // namespace melodeck
