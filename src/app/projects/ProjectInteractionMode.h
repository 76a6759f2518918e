#pragma once

namespace melodeck {

// What a click on a tile does: open its project, or select it. LongPress is never entered.
enum class ProjectInteractionMode { Usage = 0, Selection = 1, LongPress = 2 };

}  // namespace melodeck
