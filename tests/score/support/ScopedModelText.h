#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "score/ModelText.h"

namespace score_test {

// Answers the model's text lookups from a table while alive, as a loaded language would.
class ScopedModelText {
 public:
  ScopedModelText(std::initializer_list<std::pair<const std::string, std::string>> entries) {
    melodeck::ModelText::SetLookup([texts = std::map<std::string, std::string>(entries)](const std::string& id) -> std::optional<std::string> {
      auto it = texts.find(id);
      return it == texts.end() ? "[undefined (id: " + id + ")]" : it->second;
    });
  }
  ~ScopedModelText() { melodeck::ModelText::SetLookup({}); }
  ScopedModelText(const ScopedModelText&) = delete;
  ScopedModelText& operator=(const ScopedModelText&) = delete;
};

}  // namespace score_test
