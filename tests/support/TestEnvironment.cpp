#include "support/TestEnvironment.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "engine/input/EngineService.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("melodeck-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(std::rand()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  id_ = engine::Debug::AddMessageCallback(
      [this](const std::string& message, const std::string&, engine::LogType type) { entries_.push_back({message, type}); });
}

LogCapture::~LogCapture() { engine::Debug::RemoveMessageCallback(id_); }

int LogCapture::Count(engine::LogType type) const {
  int n = 0;
  for (const auto& e : entries_) n += e.type == type ? 1 : 0;
  return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& e : entries_) {
    if (e.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

EngineFixture::EngineFixture(engine::EngineOptions options) {
  engine::Paths::SetPersistentDataPath(data_.path());
  engine::Paths::SetTemporaryCachePath(cache_.path());
  if (!options.fixedDeltaTime) options.fixedDeltaTime = 1.0f / 60.0f;
  engine::EngineService::Implementation.reset();
  engine_ = std::make_unique<engine::Engine>(options);
}

EngineFixture::~EngineFixture() {
  engine_.reset();
  engine::EngineService::Implementation.reset();
  engine::Paths::Reset();
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

}  // namespace testing_support
