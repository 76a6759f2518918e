/*
 * Keeps, for a font family, the set of characters its installed font can draw, and links assets
 * into fallback chains. ForFamily holds one shared asset per family for the whole run, while
 * CreateFontAsset makes separate ones that may share a family. Characters enter through
 * TryAddCharacters and leave through ClearFontAssetData, and FamilyChain flattens the linked
 * assets into the ordered family names that texts draw with.
 */
#include "framework/text/FontAsset.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/text/FontLibrary.h"

namespace melodeck {

FontAsset::FontAsset(std::string name, std::string family, float samplingPointSize, int atlasPadding, int atlasWidth,
                     int atlasHeight, AtlasPopulationMode population, bool multiAtlas)
    : name_(std::move(name)),
      family_(std::move(family)),
      samplingPointSize_(samplingPointSize),
      atlasPadding_(atlasPadding),
      atlasWidth_(atlasWidth),
      atlasHeight_(atlasHeight),
      initialAtlasWidth_(atlasWidth),
      initialAtlasHeight_(atlasHeight),
      population_(population),
      multiAtlas_(multiAtlas) {}

std::shared_ptr<FontAsset> FontAsset::CreateFontAsset(const std::string& family, float samplingPointSize, int atlasPadding,
                                                      AtlasRenderMode, int atlasWidth, int atlasHeight, AtlasPopulationMode population,
                                                      bool enableMultiAtlasSupport) {
  return std::make_shared<FontAsset>(family + " Dynamic", family, samplingPointSize, atlasPadding, atlasWidth, atlasHeight, population,
                                     enableMultiAtlasSupport);
}

std::shared_ptr<FontAsset> FontAsset::ForFamily(const std::string& family) {
  static std::map<std::string, std::shared_ptr<FontAsset>> assets;
  // The reference stays valid while the recursive calls below insert further families, because a
  // std::map does not move its elements. Only the first family of the default chain gets fallbacks
  // here, so the recursion goes one level deep.
  auto& asset = assets[family];
  if (!asset) {
    asset = std::make_shared<FontAsset>(family, family);
    const auto chain = engine::FontLibrary::DefaultChain();
    if (!chain.empty() && family == chain.front()) {
      for (size_t i = 1; i < chain.size(); ++i) asset->fallbackFontAssetTable.push_back(ForFamily(chain[i]));
    }
  }
  return asset;
}

std::shared_ptr<FontAsset> FontAsset::Default() { return ForFamily(engine::FontLibrary::DefaultChain().front()); }

bool FontAsset::TryAddCharacters(const std::u32string& characters, std::u32string& missing) {
  missing.clear();
  // A shrinking ClearFontAssetData left the atlas at zero size; the next use brings back the size
  // given at construction.
  if (atlasWidth_ == 0 || atlasHeight_ == 0) {
    atlasWidth_ = initialAtlasWidth_;
    atlasHeight_ = initialAtlasHeight_;
  }
  TTF_Font* font = nullptr;
  if (auto face = engine::FontLibrary::Find(family_, engine::FontStyle::Regular)) {
    font = engine::FontLibrary::Open(*face, std::max(1, static_cast<int>(samplingPointSize_)));
  }
  for (char32_t c : characters) {
    // A character already held is neither added again nor reported as missing. Without an opened
    // font, every character not yet held ends up in missing.
    if (characters_.contains(c)) continue;
    if (font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0) {
      characters_.insert(c);
    } else {
      missing.push_back(c);
    }
  }
  return missing.empty();
}

void FontAsset::ClearFontAssetData(bool shrink) {
  characters_.clear();
  if (shrink) atlasWidth_ = atlasHeight_ = 0;
}

std::vector<std::string> FontAsset::FamilyChain() const {
  std::vector<std::string> chain;
  std::vector<const FontAsset*> seen;
  CollectChain(chain, seen);
  return chain;
}

void FontAsset::CollectChain(std::vector<std::string>& chain, std::vector<const FontAsset*>& seen) const {
  // Stops at assets already visited, so fallbacks that refer back to each other cannot recurse
  // forever. The family test below is separate: two assets of one family add its name once, yet
  // the fallbacks of both are followed.
  if (std::find(seen.begin(), seen.end(), this) != seen.end()) return;
  seen.push_back(this);
  if (std::find(chain.begin(), chain.end(), family_) == chain.end()) chain.push_back(family_);
  for (const auto& f : fallbackFontAssetTable) {
    if (f) f->CollectChain(chain, seen);
  }
}

}  // namespace melodeck
