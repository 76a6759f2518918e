#pragma once

#include "score/projects/ProjectMeta.h"

namespace melodeck {

// One listed project and whether it is selected in selection mode.
struct ProjectMetaSelection {
  ProjectMeta projectMeta;
  bool isSelected = false;
};

}  // namespace melodeck
