/*
 * Creates a folder under the system's temporary directory and deletes it with its content on
 * destruction.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("melodeck-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(std::rand()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace testing_support
