/*
 * Hands out one process-wide permission object, which a caller can replace and later restore.
 */
#include "io/filebrowser/StoragePermission.h"

namespace melodeck {

namespace {

// Not owned: an installed object must live until another replaces it.
StoragePermission* installed = nullptr;

}  // namespace

StoragePermission& StoragePermission::Current() {
  static StoragePermission desktop;
  return installed != nullptr ? *installed : desktop;
}

StoragePermission* StoragePermission::Install(StoragePermission* permission) {
  StoragePermission* previous = installed;
  installed = permission;
  return previous;
}

}  // namespace melodeck
