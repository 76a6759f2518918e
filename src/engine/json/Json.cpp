/*
 * Parses JSON text and files under limits on size and depth, and renders values as short text for
 * messages. ParseFile gathers the bytes and hands them to Parse, which turns the library's
 * exceptions into JsonError; a file that cannot be opened or read gives IOException instead.
 */
#include "engine/json/Json.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/io/IOException.h"

namespace engine {

namespace {

// Refuses, while the parser reads, the first value that would open one level too many, so a
// deep text is never built (nor copied or destroyed level by level).
bool WithinDepth(int depth, Json::parse_event_t event, Json&) {
  // The outermost value starts at depth 0, so 64 nested levels pass and the 65th, at depth 64, is
  // refused.
  if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
      depth >= JsonText::MAX_DEPTH) {
    throw JsonError(fmt::format("The JSON text nests deeper than {} levels", JsonText::MAX_DEPTH));
  }
  return true;
}

}  // namespace

Json JsonText::Parse(std::string_view text) {
  if (text.size() > MAX_BYTES) {
    throw JsonError(fmt::format("The JSON text of {} bytes is longer than the {} allowed", text.size(), MAX_BYTES));
  }
  try {
    // The JsonError thrown by WithinDepth is not a library exception, so it passes the catch below
    // unchanged.
    return Json::parse(text, &WithinDepth);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(e.what());
  }
}

Json JsonText::ParseFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > MAX_BYTES) {
    throw JsonError(fmt::format("The JSON file '{}' of {} bytes is longer than the {} allowed", path.string(), size, MAX_BYTES));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOException("Cannot open '" + path.string() + "': " + std::strerror(errno));
  std::string text;
  char block[64 * 1024];
  // The last, short block sets the fail state but still has a count: 70000 bytes arrive as 65536
  // and then 4464.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<size_t>(in.gcount()));
    // Checked again because the size may have been unavailable above, or the file may have grown
    // since.
    if (text.size() > MAX_BYTES) {
      throw JsonError(fmt::format("The JSON file '{}' is longer than the {} bytes allowed", path.string(), MAX_BYTES));
    }
  }
  if (in.bad()) throw IOException("Cannot read '" + path.string() + "'");
  return Parse(text);
}

std::string JsonText::Excerpt(const Json& value, size_t maxChars) {
  if (value.is_array()) return fmt::format("an array of {} values", value.size());
  if (value.is_object()) return fmt::format("an object of {} keys", value.size());
  if (!value.is_string()) return value.dump();
  const auto& text = value.get_ref<const std::string&>();
  // Counts code points, not bytes, so a cut never splits a well-formed character.
  size_t end = 0;
  for (size_t chars = 0; end < text.size() && chars < maxChars; ++chars) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  const bool cut = end < text.size();
  // The dots follow the closing quote: "abcdef" cut at 3 reads "abc"...
  return Json(text.substr(0, end)).dump(-1, ' ', false, Json::error_handler_t::replace) + (cut ? "..." : "");
}

std::string JsonText::FormatFloat(float value) { return fmt::format("{}", value); }

}  // namespace engine
