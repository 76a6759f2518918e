#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace melodeck {

// How a font asset renders its atlas, and whether it fills it as characters are met.
enum class AtlasRenderMode { SDFAA = 0 };
enum class AtlasPopulationMode { Static = 0, Dynamic = 1 };

// A font as texts use it: a source font family at a sampling size with the characters added to
// it so far and a list of fallback assets for characters it lacks. Texts draw with the family
// chain of their asset (FamilyChain), which a language change may reorder.
class FontAsset {
 public:
  FontAsset(std::string name, std::string family, float samplingPointSize = 90.0f, int atlasPadding = 9, int atlasWidth = 1024,
            int atlasHeight = 1024, AtlasPopulationMode population = AtlasPopulationMode::Dynamic, bool multiAtlas = true);

  // A new dynamic asset of a family.
  [[nodiscard]] static std::shared_ptr<FontAsset> CreateFontAsset(const std::string& family, float samplingPointSize, int atlasPadding,
                                                                  AtlasRenderMode renderMode, int atlasWidth, int atlasHeight,
                                                                  AtlasPopulationMode population, bool enableMultiAtlasSupport);
  // The shared asset of a family of the UI chain ("Inter", "WenQuanYi Micro Hei", ...), made on
  // first use; "Inter" starts with the rest of the default chain as its fallbacks.
  [[nodiscard]] static std::shared_ptr<FontAsset> ForFamily(const std::string& family);
  // The asset of the UI texts.
  [[nodiscard]] static std::shared_ptr<FontAsset> Default();

  // Adds the characters the source font can draw; `missing` receives the others. True when all
  // were added. A family that is not installed adds none.
  bool TryAddCharacters(const std::u32string& characters, std::u32string& missing);
  // Refreshes the asset's definition from its source (nothing to reload for installed fonts).
  void ReadFontAssetDefinition() {}
  // Forgets the added characters; with shrink the atlas goes to zero size.
  void ClearFontAssetData(bool shrink);

  // This family, then each fallback's chain, every family once.
  [[nodiscard]] std::vector<std::string> FamilyChain() const;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& family() const { return family_; }
  [[nodiscard]] float samplingPointSize() const { return samplingPointSize_; }
  [[nodiscard]] int atlasPadding() const { return atlasPadding_; }
  [[nodiscard]] int atlasWidth() const { return atlasWidth_; }
  [[nodiscard]] int atlasHeight() const { return atlasHeight_; }
  [[nodiscard]] AtlasPopulationMode population() const { return population_; }
  [[nodiscard]] bool multiAtlas() const { return multiAtlas_; }
  [[nodiscard]] const std::set<char32_t>& characterTable() const { return characters_; }

  std::vector<std::shared_ptr<FontAsset>> fallbackFontAssetTable;
  // Face metrics and style weights, copied into the dynamic assets made for this one.
  float lineHeight = 1.2f;
  float normalStyle = 0.0f;
  float boldStyle = 0.75f;

 private:
  void CollectChain(std::vector<std::string>& chain, std::vector<const FontAsset*>& seen) const;

  std::string name_;
  std::string family_;
  float samplingPointSize_;
  int atlasPadding_;
  int atlasWidth_;
  int atlasHeight_;
  int initialAtlasWidth_;
  int initialAtlasHeight_;
  AtlasPopulationMode population_;
  bool multiAtlas_;
  std::set<char32_t> characters_;
};

}  // namespace melodeck
