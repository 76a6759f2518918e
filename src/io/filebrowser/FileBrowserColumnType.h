/*
 * Lists the columns a file browser line can show and declares the lookup of their names.
 */
#pragma once

namespace melodeck {

enum class FileBrowserColumnType { Name = 0, CreationDate = 1, ModificationDate = 2, Size = 3, Image = 4 };

[[nodiscard]] const char* FileBrowserColumnTypeName(FileBrowserColumnType type);

}  // namespace melodeck
