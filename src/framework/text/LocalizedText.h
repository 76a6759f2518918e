#pragma once

#include <string>

#include "framework/text/LocalizationListener.h"

namespace melodeck {

// Shows the current language's text of an id on the text of its object.
class LocalizedText : public LocalizationListener {
 public:
  std::string ID;

  void SetLanguage() override;
  // Sets the id and shows its text at once.
  void SetID(std::string newID);
  [[nodiscard]] const std::string& GetID() const { return ID; }
  // Authoring aids: force-load English or Portuguese and show the text again.
  void UpdateFromLanguage_en_gb();
  void UpdateFromLanguage_pt_pt();
};

}  // namespace melodeck
