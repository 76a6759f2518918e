#pragma once

#include <string>

namespace engine {

// Device and system descriptions for reports.
class SystemInfo {
 public:
  // The maker and product of the machine (from the firmware tables), else "PC".
  [[nodiscard]] static std::string deviceModel();
  // The distribution's name, the kernel release and the word size, e.g.
  // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0) 64bit".
  [[nodiscard]] static std::string operatingSystem();
  [[nodiscard]] static std::string operatingSystemFamily() { return "Linux"; }
};

}  // namespace engine
