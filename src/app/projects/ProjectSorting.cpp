#include "app/projects/ProjectSorting.h"

#include <fmt/format.h>

#include "framework/UnknownEnumValueException.h"
#include "functional/ListExtensions.h"
#include "io/filebrowser/NameCollation.h"

namespace melodeck {

namespace {

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string ProjectSorting::Name(ProjectSortType type) {
  switch (type) {
    case ProjectSortType::Title: return "Title";
    case ProjectSortType::Author: return "Author";
    case ProjectSortType::ModificationDate: return "ModificationDate";
    case ProjectSortType::CreationDate: return "CreationDate";
    case ProjectSortType::Color: return "Color";
  }
  return std::to_string(static_cast<int>(type));
}

int ProjectSorting::Compare(const ProjectMeta& a, const ProjectMeta& b, ProjectSortType type, const NameCollation& names) {
  switch (type) {
    case ProjectSortType::Title: return names.Compare(a.Title.value_or(""), b.Title.value_or(""));
    case ProjectSortType::Author: return names.Compare(a.Author.value_or(""), b.Author.value_or(""));
    case ProjectSortType::ModificationDate: return Order(a.ModificationDate, b.ModificationDate);
    case ProjectSortType::CreationDate: return Order(a.CreationDate, b.CreationDate);
    case ProjectSortType::Color: return names.Compare(b.HexColor.value_or(""), a.HexColor.value_or(""));
  }
  throw UnknownEnumValueException(fmt::format("Unknown {0} {1}", "ProjectSortType", Name(type)));
}

void ProjectSorting::Sort(std::vector<ProjectMetaSelection>& rows, ProjectSortType type, const NameCollation& names) {
  Functional::ListExtensions::StableInsertionSort(
      rows, [&](const ProjectMetaSelection& a, const ProjectMetaSelection& b) { return Compare(a.projectMeta, b.projectMeta, type, names); });
}

}  // namespace melodeck
