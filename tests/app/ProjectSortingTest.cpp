/*
 * Uses the slow, direct way of sorting as the reference for the fast one. The same rows go through
 * an insertion sort driven by the row comparison and through ProjectSorting::Sort, and the two
 * orders must match for the five sort types under two collations. No expected order is written
 * down, so the test proves agreement and not that a particular order is right.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/projects/ProjectSorting.h"
#include "functional/ListExtensions.h"
#include "io/filebrowser/NameCollation.h"

using namespace melodeck;

namespace {

// One number sets both dates in opposite directions: 5 means modified at minute 5 and created at
// minute 95. The two date sorts therefore give reverse orders and cannot be mixed up unnoticed.
ProjectMetaSelection Row(const char* title, std::optional<std::string> author, std::optional<std::string> color, int minutes) {
  ProjectMetaSelection row;
  row.projectMeta.Title = title;
  row.projectMeta.Author = std::move(author);
  row.projectMeta.HexColor = std::move(color);
  row.projectMeta.ModificationDate = std::chrono::system_clock::time_point(std::chrono::minutes(minutes));
  row.projectMeta.CreationDate = std::chrono::system_clock::time_point(std::chrono::minutes(100 - minutes));
  return row;
}

// Sorting by ranked keys gives exactly the order of the insertion sort by the row comparison,
// ties included, for texts that differ by case, accent, script or not at all.
TEST(ProjectSortingTest, RankedKeysOrderAsTheRowComparisonDoes) {
  const std::vector<ProjectMetaSelection> rows = {
      Row("été", "b", "#52b747", 5),   Row("Ete", "B", std::nullopt, 3), Row("ete", "a", "#52B747", 9), Row("Zebra", std::nullopt, "", 1),
      Row("小星星", "王", "#111111", 7), Row("ete", "a", "#ffffff", 2),   Row("", "", std::nullopt, 4),   Row("Canon", "b", "#111111", 6),
      Row("Ete", "b", "#52b747", 8),
  };
  // Joins the three texts so that each row stays recognisable even when titles tie. A missing
  // author or colour prints as a dash and an empty one as nothing, so the Zebra row reads
  // "Zebra/-/". Rows that tie on the sorted value still differ here, which makes a wrong order
  // among them visible.
  auto titles = [](const std::vector<ProjectMetaSelection>& list) {
    std::vector<std::string> out;
    for (const auto& row : list) {
      out.push_back(row.projectMeta.Title.value_or("") + "/" + row.projectMeta.Author.value_or("-") + "/" +
                    row.projectMeta.HexColor.value_or("-"));
    }
    return out;
  };
  // The second tag names no real language, so the agreement is also checked for a collation
  // without a known language behind it.
  for (const char* language : {"en-GB", "xx-XX"}) {
    const NameCollation names(language);
    for (ProjectSortType type : {ProjectSortType::Title, ProjectSortType::Author, ProjectSortType::ModificationDate,
                                 ProjectSortType::CreationDate, ProjectSortType::Color}) {
      SCOPED_TRACE(std::string(language) + " " + ProjectSorting::Name(type));
      std::vector<ProjectMetaSelection> expected = rows;
      Functional::ListExtensions::StableInsertionSort(expected, [&](const ProjectMetaSelection& a, const ProjectMetaSelection& b) {
        return ProjectSorting::Compare(a.projectMeta, b.projectMeta, type, names);
      });
      std::vector<ProjectMetaSelection> sorted = rows;
      ProjectSorting::Sort(sorted, type, names);
      EXPECT_EQ(titles(sorted), titles(expected));
    }
  }
  std::vector<ProjectMetaSelection> list = rows;
  // The value 9 is no sort type and has to throw instead of leaving the list in an arbitrary
  // order.
  EXPECT_THROW(ProjectSorting::Sort(list, static_cast<ProjectSortType>(9), NameCollation("en-GB")), std::exception);
}

}  // namespace
