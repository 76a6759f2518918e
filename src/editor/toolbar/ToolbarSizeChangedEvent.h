#pragma once

namespace melodeck {

// The toolbar's layout changed while the command strip is shown; command panels place themselves
// again.
struct ToolbarSizeChangedEvent {};

}  // namespace melodeck
