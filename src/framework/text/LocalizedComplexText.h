#pragma once

#include <string>
#include <vector>

#include "framework/text/LocalizationListener.h"

namespace melodeck {

// Shows a text joined from translated ids and literal pieces, in order, with nothing between.
class LocalizedComplexText : public LocalizationListener {
 public:
  enum class FragmentType { LocalizedID = 0, String = 1 };
  struct Fragment {
    FragmentType Type = FragmentType::LocalizedID;
    std::string String;
  };

  std::vector<Fragment> fragments;

  void SetLanguage() override;
  [[nodiscard]] std::string Compose() const;
};

}  // namespace melodeck
