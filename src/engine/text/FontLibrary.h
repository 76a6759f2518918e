#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };
[[nodiscard]] constexpr FontStyle operator|(FontStyle a, FontStyle b) {
  return static_cast<FontStyle>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
[[nodiscard]] constexpr bool HasStyle(FontStyle s, FontStyle flag) {
  return (static_cast<uint8_t>(s) & static_cast<uint8_t>(flag)) != 0;
}

// One font file (and face index in a collection) in one style. Styles the file lacks are
// synthesised by SDL_ttf.
struct FontFace {
  std::filesystem::path file;
  int index = 0;
  FontStyle synthesized = FontStyle::Regular;
  std::string family;

  auto operator<=>(const FontFace&) const = default;
};

// Finds fonts through fontconfig and keeps SDL_ttf fonts open per face and pixel size.
class FontLibrary {
 public:
  // The face fontconfig picks for a family and style (for the current language); none when no
  // installed font carries that family name.
  [[nodiscard]] static std::optional<FontFace> Find(const std::string& family, FontStyle style);
  // The library's own copy of the face, the same for equal faces, kept as long as the program runs.
  [[nodiscard]] static const FontFace* Keep(const FontFace& face);
  // An open font of `face` at `pixelSize` pixels per em (a shared, cached handle; null when the
  // file cannot be opened).
  [[nodiscard]] static TTF_Font* Open(const FontFace& face, int pixelSize);
  // Registers a font file under a family name, ahead of fontconfig (for fonts shipped as assets).
  static void RegisterFile(const std::string& family, const std::filesystem::path& file);

  // The language fonts are matched for ("en-GB", "zh-CN", ...); changing it bumps `version`.
  static void SetLanguage(const std::string& language);
  [[nodiscard]] static const std::string& language();
  [[nodiscard]] static uint64_t version();

  // The fallback chain of UI text: Inter, WenQuanYi Micro Hei, DejaVu Sans, then Material Icons
  // for icon code points.
  [[nodiscard]] static std::vector<std::string> DefaultChain();
  static constexpr const char* kIconFamily = "Material Icons";

  // Closes every font (tests).
  static void CloseAll();
};

}  // namespace engine
