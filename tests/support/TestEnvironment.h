#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/IEngineService.h"
#include "engine/log/LogType.h"

namespace testing_support {

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Records every log message while alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Entry {
    std::string message;
    engine::LogType type;
  };
  [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
  [[nodiscard]] int Count(engine::LogType type) const;
  [[nodiscard]] bool Contains(const std::string& fragment) const;

 private:
  int id_;
  std::vector<Entry> entries_;
};

// A headless engine with temporary data and cache folders; Step() runs frames.
class EngineFixture {
 public:
  explicit EngineFixture(engine::EngineOptions options = {});
  ~EngineFixture();
  void Step(int frames = 1);
  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] const TempDir& data() const { return data_; }
  [[nodiscard]] const TempDir& cache() const { return cache_; }

 private:
  TempDir data_;
  TempDir cache_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
