#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileLayer.h"

namespace testing_support {

// A file layer that fails chosen write steps, as a failing device or a full disk would; installed
// while it lives, over the layer installed before (whose faults stay). Clean-up removals always go through, unless the process is taken as killed.
class FaultInjectingFileLayer : public engine::FileLayer {
 public:
  enum class Step { MakeDirectory, Create, Write, Flush, Close, Link, Rename, Exchange };
  static constexpr size_t STEP_KINDS = 8;

  FaultInjectingFileLayer();
  ~FaultInjectingFileLayer() override;
  FaultInjectingFileLayer(const FaultInjectingFileLayer&) = delete;
  FaultInjectingFileLayer& operator=(const FaultInjectingFileLayer&) = delete;

  // Fails the nth step of that kind (counting from 1) with EIO.
  void FailNth(Step step, int nth);
  // Accepts this many bytes in all; the write that reaches the limit is cut short, later ones fail
  // with ENOSPC.
  void FailAfterBytes(size_t bytes);
  // After this many steps of any kind (removals included) the process is taken as killed: no
  // later step touches the disk, each fails with EIO.
  void KillAfterSteps(int steps);
  // Swapping two entries fails with EINVAL, as on a file system that cannot.
  void RefuseExchanges();
  // Opening `folder` for listing fails with `error` (EACCES: a folder the user may not read).
  void DenyOpening(const std::filesystem::path& folder, int error = EACCES);

  [[nodiscard]] int Count(Step step) const { return counts_[static_cast<size_t>(step)]; }
  [[nodiscard]] size_t bytesWritten() const { return bytesWritten_; }
  // Every step made so far, removals included.
  [[nodiscard]] int steps() const { return steps_; }
  [[nodiscard]] bool killed() const { return killed_; }
  // Whether a step was made to fail.
  [[nodiscard]] bool injected() const { return injected_; }

  int Create(const std::filesystem::path& path) override;
  ssize_t Write(int fd, const void* data, size_t size) override;
  int Flush(int fd) override;
  int Close(int fd) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to, engine::RenameMode mode) override;
  int Exchange(const std::filesystem::path& first, const std::filesystem::path& second) override;
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Remove(const std::filesystem::path& path) override;
  int MakeDirectory(const std::filesystem::path& path) override;
  DIR* OpenDirectory(const std::filesystem::path& path) override;

 private:
  // Counts the step; true when it is to fail (errno is then set).
  bool Fails(Step step);
  engine::FileLayer& Next();
  // Counts a step of any kind; true once the process is taken as killed (errno is then set).
  bool IsDead();

  engine::FileLayer* previous_;
  std::array<int, STEP_KINDS> counts_{};
  Step failingStep_ = Step::Create;
  int failingNth_ = 0;
  size_t byteLimit_ = static_cast<size_t>(-1);
  size_t bytesWritten_ = 0;
  bool injected_ = false;
  int steps_ = 0;
  int killAfter_ = -1;
  bool killed_ = false;
  bool refuseExchanges_ = false;
  std::vector<std::pair<std::filesystem::path, int>> deniedFolders_;
};

[[nodiscard]] std::string StepName(FaultInjectingFileLayer::Step step);

// One way a write can fail, to be armed on a fresh fake.
struct WriteFault {
  std::string description;
  std::function<void(FaultInjectingFileLayer&)> arm;
};

// Every fault the fake offers to `write`: found by running it once on a counting fake, they are
// each of its steps failing in turn and a full disk after none, one, half and all but one of its
// bytes. `write` must succeed on that run; undo its effect before using the faults.
[[nodiscard]] std::vector<WriteFault> EveryWriteFault(const std::function<void()>& write);

// Runs `write` (true when it reports success) once to find its faults, then under each of them,
// expecting it to report the failure (false or an exception) and to leave everything below
// `folder` byte for byte as it was before the first run. `folder` ends as it was.
void ExpectEveryWriteFaultLeavesTheFolderAsItWas(const std::filesystem::path& folder, const std::function<bool()>& write);

}  // namespace testing_support
