/*
 * Turns a family name and style into a font file, and that file with a pixel size into an SDL_ttf
 * handle, with results cached in one shared State. Find looks in its cache, then among registered
 * files, then asks fontconfig; the face it returns is what Open takes. Failures are cached like
 * successes, so a missing family or unreadable file is reported once until its entry is dropped.
 * SetLanguage drops the lookups and raises the version, while CloseAll drops the handles.
 */
#include "engine/text/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>

#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
struct State {
  bool ttfReady = false;
  std::string language = "en-GB";
  uint64_t version = 1;
  std::map<std::pair<std::string, FontStyle>, std::optional<FontFace>> found;
  std::map<std::pair<FontFace, int>, TTF_Font*> open;
  std::map<std::string, std::filesystem::path> registered;
};
State& S() {
  static State s;
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// fontconfig answers with its nearest font even when the family is not installed, so the name has
// to be checked. A font can carry several family names; a match with one of them is enough,
// ignoring case.
bool FamilyMatches(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) return true;
  }
  return false;
}
}  // namespace

std::optional<FontFace> FontLibrary::Find(const std::string& family, FontStyle style) {
  auto& s = S();
  auto key = std::make_pair(family, style);
  if (auto it = s.found.find(key); it != s.found.end()) return it->second;
  if (auto reg = s.registered.find(family); reg != s.registered.end()) {
    // The whole requested style is marked for synthesis, so a registered file asked for in Bold is
    // emboldened by SDL_ttf in Open.
    return s.found[key] = FontFace{reg->second, 0, style, family};
  }
  if (!FcInit()) return s.found[key] = std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, HasStyle(style, FontStyle::Bold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, HasStyle(style, FontStyle::Italic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(s.language.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontFace> face;
  if (match != nullptr && FamilyMatches(match, family)) {
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FontStyle synth = FontStyle::Regular;
      // Only what the matched file lacks is synthesised: Bold met by a regular weight is
      // emboldened, Bold met by a demibold file is left alone, and an oblique slant counts as
      // italic.
      if (HasStyle(style, FontStyle::Bold) && weight < FC_WEIGHT_DEMIBOLD) synth = synth | FontStyle::Bold;
      if (HasStyle(style, FontStyle::Italic) && slant == FC_SLANT_ROMAN) synth = synth | FontStyle::Italic;
      // The file name belongs to the match, so it is copied into the face before the pattern is
      // destroyed.
      face = FontFace{reinterpret_cast<const char*>(file), index, synth, family};
    }
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (!face) Debug::LogWarning("Font family not found: " + family);
  return s.found[key] = face;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
  auto& s = S();
  if (!s.ttfReady) {
    // A failed start is not remembered, so the next call tries again.
    if (TTF_Init() != 0) {
      Debug::LogError(std::string("SDL_ttf init failed: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfReady = true;
  }
  auto key = std::make_pair(face, pixelSize);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  // 72 dpi makes points equal pixels.
  TTF_Font* font = TTF_OpenFontIndexDPI(face.file.c_str(), pixelSize, face.index, 72, 72);
  if (font == nullptr) {
    Debug::LogError("Cannot open font " + face.file.string() + ": " + TTF_GetError());
  } else {
    int style = TTF_STYLE_NORMAL;
    if (HasStyle(face.synthesized, FontStyle::Bold)) style |= TTF_STYLE_BOLD;
    if (HasStyle(face.synthesized, FontStyle::Italic)) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  return s.open[key] = font;
}

void FontLibrary::RegisterFile(const std::string& family, const std::filesystem::path& file) {
  auto& s = S();
  s.registered[family] = file;
  // Drops hits and misses of this family in every style, so the next Find sees the new file.
  std::erase_if(s.found, [&](const auto& entry) { return entry.first.first == family; });
}

void FontLibrary::SetLanguage(const std::string& language) {
  auto& s = S();
  if (language == s.language) return;
  s.language = language;
  // Open handles stay, since their keys name a file and not a language.
  s.found.clear();
  ++s.version;
  // Text is laid out anew with other fonts, so its bounds change.
  if (auto* render = RenderSystem::Current()) render->MarkAllMoved();
}

const std::string& FontLibrary::language() { return S().language; }

uint64_t FontLibrary::version() { return S().version; }

const FontFace* FontLibrary::Keep(const FontFace& face) {
  // Never emptied: laid-out texts point at these, and there are only as many as fonts in use.
  static auto* mutex = new std::mutex;
  // Set nodes do not move on insertion, so returned pointers stay valid; the set is never deleted,
  // so that holds during static destruction too.
  static auto* kept = new std::set<FontFace>;
  std::lock_guard lock(*mutex);
  return &*kept->insert(face).first;
}

std::vector<std::string> FontLibrary::DefaultChain() {
  return {"Inter", "WenQuanYi Micro Hei", "DejaVu Sans", kIconFamily};
}

void FontLibrary::CloseAll() {
  auto& s = S();
  // Handles given out by Open dangle after this.
  for (auto& [key, font] : s.open) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  s.open.clear();
}

}  // namespace engine
