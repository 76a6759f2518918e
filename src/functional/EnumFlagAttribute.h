#pragma once

namespace melodeck {

// A display hint for flag enumerations in an authoring tool; no effect in the running app.
struct EnumFlagAttribute {
  explicit EnumFlagAttribute(int rowCount) : ColumnCount(rowCount) {}
  int ColumnCount;
};

}  // namespace melodeck
