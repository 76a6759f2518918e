/*
 * Builds display text from raw sheet cells by string work that keeps no state between calls.
 * Unbalanced brackets and unreadable sizes are logged, and the rest of the text still goes
 * through. Image codes are split and scaled first, then put into the text from left to right.
 */
#include "editor/help/HelpSheetText.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/log/Debug.h"

namespace melodeck {

bool HelpSheetText::IsForOtherPlatform(std::string_view id) { return id.ends_with(OtherPlatformSuffix); }

std::string HelpSheetText::PlatformId(std::string_view id) {
  if (id.ends_with(PlatformSuffix)) id.remove_suffix(PlatformSuffix.size());
  return std::string(id);
}

std::string HelpSheetText::ReplaceIds(std::string_view text, const Lookup& lookup) {
  std::string out;
  std::string tag;
  bool insideTag = false;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '[') {
      // The second bracket is dropped and the open tag goes on, so "[a[b]" looks up "ab".
      if (insideTag) engine::Debug::LogError("Found a [, but we're already inside a tag.");
      insideTag = true;
    } else if (c == ']') {
      if (!insideTag) {
        engine::Debug::LogError("Found a ], but we're not inside a tag.");
        continue;
      }
      out += lookup(tag);
      tag.clear();
      insideTag = false;
    } else if (insideTag) {
      tag += c;
    } else {
      out += c;
    }
  }
  // The characters gathered since the open bracket do not reach the result.
  if (insideTag) engine::Debug::LogError("Found a [ that is never closed.");
  return out;
}

std::string HelpSheetText::ScaleSize(std::string_view piece, float scale) {
  static constexpr std::string_view key = "size=";
  const size_t at = piece.find(key);
  if (at == std::string_view::npos) return std::string(piece);
  const size_t begin = at + key.size();
  const size_t percent = piece.find('%', begin);
  if (percent == std::string_view::npos) return std::string(piece);
  float value = 0;
  const char* first = piece.data() + begin;
  const char* last = piece.data() + percent;
  const auto [end, error] = std::from_chars(first, last, value);
  // The number must fill the whole span up to the percent sign: "size=80%" at scale 1.5 becomes
  // "size=120%", while "size=80px%" comes back unchanged.
  if (error != std::errc() || end != last) {
    engine::Debug::LogWarning(fmt::format("The image code '{}' has no number after size=", piece));
    return std::string(piece);
  }
  return fmt::format("{}{}{}", piece.substr(0, begin), value * scale, piece.substr(percent));
}

std::string HelpSheetText::InsertImages(std::string_view text, std::string_view imageCodes, float textScale) {
  std::vector<std::string> pieces;
  size_t begin = 0;
  while (true) {
    const size_t amp = imageCodes.find('&', begin);
    pieces.push_back(ScaleSize(imageCodes.substr(begin, amp == std::string_view::npos ? std::string_view::npos : amp - begin), textScale));
    if (amp == std::string_view::npos) break;
    begin = amp + 1;
  }
  std::string out(text);
  // An empty code string also yields one empty piece, so the placeholders then stay in the text.
  if (pieces.front().empty()) return out;
  size_t searchFrom = 0;
  for (const std::string& piece : pieces) {
    const size_t at = out.find(ImagePlaceholder, searchFrom);
    // Surplus pieces are dropped; when there are too few, the later placeholders remain.
    if (at == std::string::npos) break;
    out.replace(at, ImagePlaceholder.size(), piece);
    // Going on after the inserted piece keeps a "{}" inside it from being filled by the next
    // piece.
    searchFrom = at + piece.size();
  }
  return out;
}

}  // namespace melodeck
