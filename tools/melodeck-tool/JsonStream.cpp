/*
 * Writes JSON piece by piece through a buffer, in the library's layout with two spaces per level.
 * Value methods start with BeginValue, which uses the stack of open levels to place commas and
 * line breaks. Key does that itself for object members and sets afterKey_, so the value stays on
 * its line. Callers must pair each opening with a closing, and Flush hands the buffered text to
 * the stream.
 */
#include "JsonStream.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/text/Utf8.h"

namespace melodeck {

void JsonStream::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void JsonStream::NewLine() {
  buffer_ += '\n';
  buffer_.append(2 * levels_.size(), ' ');
}

void JsonStream::BeginValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value has no comma or line break before it.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) buffer_ += ',';
  level.empty = false;
  NewLine();
}

void JsonStream::Key(std::string_view key) {
  // Needs an open level. The key is copied unescaped, so it must hold no quotes, backslashes or
  // control characters.
  Level& level = levels_.back();
  if (!level.empty) buffer_ += ',';
  level.empty = false;
  NewLine();
  buffer_ += '"';
  buffer_.append(key);
  Put("\": ");
  afterKey_ = true;
}

void JsonStream::Open(char bracket, bool object) {
  BeginValue();
  buffer_ += bracket;
  levels_.push_back({object});
}

void JsonStream::Close(char bracket) {
  // Read before the level is popped; the line break comes after, so the bracket lines up with the
  // outer level. An empty container closes at once, as [] or {}.
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  Put(std::string_view(&bracket, 1));
}

void JsonStream::String(std::string_view text) {
  BeginValue();
  WriteEscaped(text);
}

void JsonStream::OptionalString(const std::optional<std::string>& text) {
  if (text) String(*text);
  else Null();
}

void JsonStream::Null() {
  BeginValue();
  Put("null");
}

void JsonStream::Bool(bool value) {
  BeginValue();
  Put(value ? "true" : "false");
}

void JsonStream::Int(long long value) {
  BeginValue();
  const fmt::format_int text(value);
  Put(std::string_view(text.data(), text.size()));
}

void JsonStream::Double(double value) {
  BeginValue();
  if (!std::isfinite(value)) {
    Put("null");
    return;
  }
  char text[64];
  // The library's own conversion keeps the digits identical to its dump, including -0.0.
  const char* end = nlohmann::detail::to_chars(text, text + sizeof text, value);
  Put(std::string_view(text, static_cast<size_t>(end - text)));
}

// Copies unescaped runs whole: in a"b the quote at 1 flushes a, adds its escape and moves plain to
// 2, and b follows after the loop.
void JsonStream::WriteEscaped(std::string_view raw) {
  const std::string repaired = engine::IsValidUtf8(raw) ? std::string() : engine::RepairUtf8(raw);
  const std::string_view text = repaired.empty() ? raw : std::string_view(repaired);
  buffer_ += '"';
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const char* escape = nullptr;
    switch (c) {
      case '"': escape = "\\\""; break;
      case '\\': escape = "\\\\"; break;
      case '\b': escape = "\\b"; break;
      case '\f': escape = "\\f"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      case '\t': escape = "\\t"; break;
      default: break;
    }
    if (escape == nullptr && c >= 0x20) continue;
    buffer_.append(text.data() + plain, i - plain);
    if (escape != nullptr) buffer_ += escape;
    else buffer_ += fmt::format("\\u{:04x}", c);
    plain = i + 1;
  }
  buffer_.append(text.data() + plain, text.size() - plain);
  Put("\"");
}

}  // namespace melodeck
