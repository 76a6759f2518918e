#pragma once

namespace melodeck {

// What the projects are listed by. No button chooses CreationDate.
enum class ProjectSortType { Title = 0, Author = 1, ModificationDate = 2, CreationDate = 3, Color = 4 };

}  // namespace melodeck
