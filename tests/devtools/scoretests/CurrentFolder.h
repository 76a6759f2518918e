#pragma once

#include <filesystem>

#include "support/TempDir.h"

// Runs the test inside a fresh temporary folder as the current folder, and goes back afterwards.
class TemporaryCurrentFolder {
 public:
  TemporaryCurrentFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
  ~TemporaryCurrentFolder() { std::filesystem::current_path(previous_); }
  TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
  TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }

 private:
  std::filesystem::path previous_;
  testing_support::TempDir folder_;
};
