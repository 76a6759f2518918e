#pragma once

#include <functional>
#include <optional>
#include <string>

namespace melodeck {

// Text forms shared by the model's ToString functions, and the model's translated texts: these come
// through a lookup that the localisation installs, so the model needs no localisation of its own.
class ModelText {
 public:
  // Answers nullopt while no language is loaded.
  using Lookup = std::function<std::optional<std::string>(const std::string& id)>;

  // Replaces the lookup; an empty one removes it.
  static void SetLookup(Lookup lookup);
  // The translated text of id; nullopt while there is no lookup or no language.
  [[nodiscard]] static std::optional<std::string> TryTranslate(const std::string& id);
  // The translated text of id; "[undefined (id: " + id + ")]" and a warning when nothing translates it.
  [[nodiscard]] static std::string Translate(const std::string& id);

  // Shortest text that reads back as the same float ("0.5", "1", "0.035714287").
  [[nodiscard]] static std::string Float(float value);
  [[nodiscard]] static std::string Double(double value);
  [[nodiscard]] static std::string Bool(bool value) { return value ? "True" : "False"; }
  // Replaces every "{index}" in format by value.
  [[nodiscard]] static std::string Replace(std::string format, int index, const std::string& value);
};

}  // namespace melodeck
