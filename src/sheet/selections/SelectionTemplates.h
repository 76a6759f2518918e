#pragma once

namespace melodeck {

// The templates of the selection's own objects: the keyboard cursor and the highlight behind the
// selected figure of the figure library. Registering again changes nothing.
class SelectionTemplates {
 public:
  static void Register();
};

}  // namespace melodeck
