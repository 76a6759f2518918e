#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace melodeck {

// How the help sheet's cells become the texts shown: ids of the other platform are skipped and
// this platform's suffix is dropped, "[id]" stands for the translation of id, and image codes
// replace the "{}" placeholders.
class HelpSheetText {
 public:
  static constexpr std::string_view OtherPlatformSuffix = "-mobile";
  static constexpr std::string_view PlatformSuffix = "-standalone";
  static constexpr std::string_view BodySuffix = "-body";
  static constexpr std::string_view ImagePlaceholder = "{}";

  using Lookup = std::function<std::string(const std::string&)>;

  // Whether an entry is for the other platform (never shown here).
  [[nodiscard]] static bool IsForOtherPlatform(std::string_view id);
  // The id without this platform's suffix.
  [[nodiscard]] static std::string PlatformId(std::string_view id);

  // Replaces every "[id]" by lookup(id). Unbalanced brackets are logged as errors; the text is
  // still made.
  [[nodiscard]] static std::string ReplaceIds(std::string_view text, const Lookup& lookup);
  // Replaces the "{}" placeholders of text, in order, by the pieces of imageCodes (split at "&"),
  // each "size=N%" scaled by textScale. An empty first piece leaves the text as it is.
  [[nodiscard]] static std::string InsertImages(std::string_view text, std::string_view imageCodes, float textScale);
  // "size=N%" with N multiplied by scale; N is read as a plain decimal number in any locale.
  [[nodiscard]] static std::string ScaleSize(std::string_view piece, float scale);
};

}  // namespace melodeck
