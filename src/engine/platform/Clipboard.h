#pragma once

#include <string>

namespace engine {

// The system clipboard's text (SDL's clipboard while a window exists; a process-local one in
// headless runs).
class Clipboard {
 public:
  [[nodiscard]] static std::string text();
  static void set_text(const std::string& text);
};

}  // namespace engine
