#pragma once

#include <ostream>

#include "engine/json/Json.h"
#include "score/Score.h"
#include "score/projects/ProjectMeta.h"

namespace melodeck {

// JSON views of the model for the harness: field names as in the model, enumerations by name.
class ScoreDump {
 public:
  // The score as indented JSON, written as it goes: a large score is never held as a document.
  static void Write(const Score& score, std::ostream& out);
  [[nodiscard]] static engine::Json ToJson(const ProjectMeta& meta);
};

}  // namespace melodeck
