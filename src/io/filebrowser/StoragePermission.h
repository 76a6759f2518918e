#pragma once

#include <string>

namespace melodeck {

// The platform's storage permission. The desktop has none to ask for: the permission is always
// granted. Tests install another to exercise the waiting path.
class StoragePermission {
 public:
  virtual ~StoragePermission() = default;

  [[nodiscard]] virtual bool IsGranted(const std::string& permission) const { return true; }
  // Asks the user; the answer shows in IsGranted later.
  virtual void Request(const std::string& permission) {}

  // The installed permission, else the desktop's.
  [[nodiscard]] static StoragePermission& Current();
  // Installs `permission` (null for the desktop's) and returns the one it replaces.
  static StoragePermission* Install(StoragePermission* permission);
};

}  // namespace melodeck
