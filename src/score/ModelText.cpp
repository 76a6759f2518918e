/*
 * Looks up translated texts through one replaceable function and formats values as text. Translate
 * builds on TryTranslate and turns a missing text into a visible marker plus a warning, so callers
 * always get a string to show.
 */
#include "score/ModelText.h"

#include <fmt/format.h>

#include "score/ModelLog.h"

namespace melodeck {

namespace {

ModelText::Lookup& CurrentLookup() {
  static ModelText::Lookup lookup;
  return lookup;
}

}  // namespace

void ModelText::SetLookup(Lookup lookup) { CurrentLookup() = std::move(lookup); }

std::optional<std::string> ModelText::TryTranslate(const std::string& id) {
  const auto& lookup = CurrentLookup();
  if (!lookup) return std::nullopt;
  return lookup(id);
}

std::string ModelText::Translate(const std::string& id) {
  if (auto text = TryTranslate(id)) return *text;
  std::string text = "[undefined (id: " + id + ")]";
  ModelLog::Warning(text);
  return text;
}

std::string ModelText::Float(float value) { return fmt::format("{}", value); }

std::string ModelText::Double(double value) { return fmt::format("{}", value); }

std::string ModelText::Replace(std::string format, int index, const std::string& value) {
  const std::string key = "{" + std::to_string(index) + "}";
  size_t pos = 0;
  while ((pos = format.find(key, pos)) != std::string::npos) {
    format.replace(pos, key.size(), value);
    // Continues after the inserted value, so a value that itself contains the key is not replaced
    // again, which could loop forever.
    pos += value.size();
  }
  return format;
}

}  // namespace melodeck
