#pragma once

#include <string>
#include <vector>

#include "app/projects/ProjectMetaSelection.h"
#include "app/projects/ProjectSortType.h"

namespace melodeck {

class NameCollation;

// The order of the projects screen's list: always ascending by the sort type (the display
// reverses it), stable, so rows with equal keys keep their order.
class ProjectSorting {
 public:
  ProjectSorting() = delete;

  // Titles and authors compare as text of the user's language; colours compare reversed, a
  // missing colour as empty text; dates older first. Throws UnknownEnumValueException for a
  // value outside the enumeration.
  [[nodiscard]] static int Compare(const ProjectMeta& a, const ProjectMeta& b, ProjectSortType type, const NameCollation& names);
  static void Sort(std::vector<ProjectMetaSelection>& rows, ProjectSortType type, const NameCollation& names);
  // "Title", "Author", ... for messages.
  [[nodiscard]] static std::string Name(ProjectSortType type);
};

}  // namespace melodeck
