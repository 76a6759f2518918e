#pragma once

#include "engine/json/Json.h"
#include "score/Score.h"
#include "score/projects/ProjectMeta.h"

namespace melodeck {

// JSON views of the model for the harness: field names as in the model, enumerations by name.
class ScoreDump {
 public:
  [[nodiscard]] static engine::Json ToJson(const Score& score);
  [[nodiscard]] static engine::Json ToJson(const Note& note);
  [[nodiscard]] static engine::Json ToJson(const ProjectMeta& meta);
};

}  // namespace melodeck
