#pragma once

namespace melodeck {

// What runs once per app run before the first scene loads: the shared libraries' hooks and the
// three objects that live across every scene ("[Event System]", "[Application]" and its child
// "Scene Transitioner"). The templates it instantiates must be registered first.
class ApplicationInitializer {
 public:
  ApplicationInitializer() = delete;

  static void OnBeforeSceneLoadRuntimeMethod();
  // Nothing in the app calls it.
  static void SetupEditorStuff() {}
};

}  // namespace melodeck
