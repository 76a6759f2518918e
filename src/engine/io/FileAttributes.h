#pragma once

#include <cstdint>

namespace engine {

// What a listed file-system entry is, as flags.
enum class FileAttributes : uint32_t {
  None = 0,
  // Its name begins with a dot.
  Hidden = 1,
  // Neither a regular file nor a folder: a FIFO, a socket or a device.
  System = 2,
  Directory = 4,
};

[[nodiscard]] constexpr FileAttributes operator|(FileAttributes a, FileAttributes b) {
  return static_cast<FileAttributes>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
[[nodiscard]] constexpr FileAttributes operator&(FileAttributes a, FileAttributes b) {
  return static_cast<FileAttributes>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// Every flag of `wanted` is set in `attributes`.
[[nodiscard]] constexpr bool HasAll(FileAttributes attributes, FileAttributes wanted) { return (attributes & wanted) == wanted; }

}  // namespace engine
