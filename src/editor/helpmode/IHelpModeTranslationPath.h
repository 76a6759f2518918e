#pragma once

#include <string>

namespace melodeck {

// A control's help topic: a text id whose text help mode searches in the help browser and
// whose link marks the place to show.
class IHelpModeTranslationPath {
 public:
  virtual ~IHelpModeTranslationPath() = default;
  [[nodiscard]] virtual std::string GetTranslationPath() const = 0;
};

}  // namespace melodeck
