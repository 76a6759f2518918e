#pragma once

namespace melodeck {

// The ids of the lasting notices shown while a mode lasts; any other id may be used too, and -1
// means a toast without an id.
struct PersistentNotificationIDs {
  static constexpr int InsertionMode = 1;
  static constexpr int InsertTieMode = 2;
  static constexpr int HelpModeActive = 3;
};

}  // namespace melodeck
