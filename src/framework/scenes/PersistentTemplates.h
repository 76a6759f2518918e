#pragma once

namespace melodeck {

// Registers the templates of the objects that live across scenes: "Prefabs/[Event System]" (the
// UI event system with the pointer input module), "Prefabs/[Application]" (the input context
// manager) and "Prefabs/Scene Transitioner" (the scene loader and its cover).
class PersistentTemplates {
 public:
  static constexpr const char* EventSystemPath = "Prefabs/[Event System]";
  static constexpr const char* ApplicationPath = "Prefabs/[Application]";
  static constexpr const char* SceneTransitionerPath = "Prefabs/Scene Transitioner";
  // Drawn over everything, dialogs included.
  static constexpr int TransitionerSortingOrder = 32000;

  static void Register();
};

}  // namespace melodeck
