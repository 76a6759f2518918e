/*
 * Sits between the program and the file system and makes chosen file operations fail. Constructing
 * a layer installs it and destroying it puts the earlier one back; in between, each call is
 * checked against the armed fault and then passed on. EveryWriteFault first runs a write under a
 * layer with nothing armed, to count its steps and bytes, and derives the list of faults from
 * those counts. The last function replays the write under each fault and expects a reported
 * failure and an unchanged folder.
 */
#include "support/FaultInjectingFileLayer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "support/FolderSnapshot.h"

namespace testing_support {

namespace {

engine::FileLayer& RealLayer() {
  static engine::FileLayer real;
  return real;
}

}  // namespace

engine::FileLayer& FaultInjectingFileLayer::Next() { return previous_ != nullptr ? *previous_ : RealLayer(); }

FaultInjectingFileLayer::FaultInjectingFileLayer() : previous_(engine::FileLayer::Install(this)) {}

// Layers must end in the reverse order of their creation, or an ended one could be installed
// again.
FaultInjectingFileLayer::~FaultInjectingFileLayer() { engine::FileLayer::Install(previous_); }

void FaultInjectingFileLayer::FailNth(Step step, int nth) {
  // Counting starts at 1 and runs from the layer's construction, not from this call; 0 turns the
  // fault off.
  failingStep_ = step;
  failingNth_ = nth;
}

void FaultInjectingFileLayer::FailAfterBytes(size_t bytes) { byteLimit_ = bytes; }

void FaultInjectingFileLayer::KillAfterSteps(int steps) { killAfter_ = steps; }

void FaultInjectingFileLayer::RefuseExchanges() { refuseExchanges_ = true; }

bool FaultInjectingFileLayer::IsDead() {
  // The test comes before the increment, so KillAfterSteps(2) lets two operations through and
  // stops the third. From then on the layer stays dead.
  if (killAfter_ >= 0 && steps_ >= killAfter_) killed_ = true;
  ++steps_;
  if (killed_) errno = EIO;
  return killed_;
}

bool FaultInjectingFileLayer::Fails(Step step) {
  // A dead layer returns before counting and leaves injected_ alone, so a kill does not show up as
  // an injected fault.
  if (IsDead()) return true;
  const int count = ++counts_[static_cast<size_t>(step)];
  // Just the nth call of that kind fails; later ones go through again, so a retry can succeed.
  if (failingNth_ == 0 || step != failingStep_ || count != failingNth_) return false;
  injected_ = true;
  errno = EIO;
  return true;
}

int FaultInjectingFileLayer::Create(const std::filesystem::path& path) {
  return Fails(Step::Create) ? -1 : Next().Create(path);
}

ssize_t FaultInjectingFileLayer::Write(int fd, const void* data, size_t size) {
  if (Fails(Step::Write)) return -1;
  if (bytesWritten_ >= byteLimit_ && size > 0) {
    injected_ = true;
    errno = ENOSPC;
    return -1;
  }
  // The write that crosses the limit is cut short, not refused: with a limit of 10 and 8 bytes
  // written, a request for 5 writes 2, and the next one fails with ENOSPC.
  const size_t allowed = std::min(size, byteLimit_ - bytesWritten_);
  const ssize_t n = Next().Write(fd, data, allowed);
  if (n > 0) bytesWritten_ += static_cast<size_t>(n);
  return n;
}

int FaultInjectingFileLayer::Flush(int fd) { return Fails(Step::Flush) ? -1 : Next().Flush(fd); }

int FaultInjectingFileLayer::Close(int fd) {
  // A failing close still releases the descriptor, as the system call does; so does a kill.
  if (Fails(Step::Close)) {
    Next().Close(fd);
    // Set again because the real close may have changed errno.
    errno = EIO;
    return -1;
  }
  return Next().Close(fd);
}

int FaultInjectingFileLayer::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                                    engine::RenameMode mode) {
  return Fails(Step::Rename) ? -1 : Next().Rename(from, to, mode);
}

int FaultInjectingFileLayer::Exchange(const std::filesystem::path& first, const std::filesystem::path& second) {
  if (Fails(Step::Exchange)) return -1;
  // Comes after Fails, so a refused exchange still counts as a step, but it does not set
  // injected_.
  if (refuseExchanges_) {
    errno = EINVAL;
    return -1;
  }
  return Next().Exchange(first, second);
}

int FaultInjectingFileLayer::Remove(const std::filesystem::path& path) {
  // Removal has no Step of its own: FailNth cannot target it, yet it counts towards a kill.
  return IsDead() ? -1 : Next().Remove(path);
}

int FaultInjectingFileLayer::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return Fails(Step::Link) ? -1 : Next().Link(from, to);
}

int FaultInjectingFileLayer::MakeDirectory(const std::filesystem::path& path) {
  return Fails(Step::MakeDirectory) ? -1 : Next().MakeDirectory(path);
}

namespace {

// "/a/b/" and "/a/./b" are "/a/b".
std::filesystem::path NormalFolder(const std::filesystem::path& folder) {
  std::filesystem::path normal = folder.lexically_normal();
  if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace

void FaultInjectingFileLayer::DenyOpening(const std::filesystem::path& folder, int error) {
  deniedFolders_.emplace_back(NormalFolder(folder), error);
}

DIR* FaultInjectingFileLayer::OpenDirectory(const std::filesystem::path& path) {
  const std::filesystem::path normal = NormalFolder(path);
  for (const auto& [folder, error] : deniedFolders_) {
    // Matches this one folder and not those below it. The comparison is by text, so links are not
    // followed.
    if (folder == normal) {
      injected_ = true;
      errno = error;
      return nullptr;
    }
  }
  return Next().OpenDirectory(path);
}

std::string StepName(FaultInjectingFileLayer::Step step) {
  using Step = FaultInjectingFileLayer::Step;
  switch (step) {
    case Step::MakeDirectory: return "make folder";
    case Step::Create: return "create";
    case Step::Write: return "write";
    case Step::Flush: return "flush";
    case Step::Close: return "close";
    case Step::Link: return "link";
    case Step::Rename: return "rename";
    case Step::Exchange: return "exchange";
  }
  return "step";
}

// A write that makes one create and two write calls yields "create #1 fails", "write #1 fails" and
// "write #2 fails", followed by the full-disk cases.
std::vector<WriteFault> EveryWriteFault(const std::function<void()>& write) {
  using Step = FaultInjectingFileLayer::Step;
  std::array<int, FaultInjectingFileLayer::STEP_KINDS> counts{};
  size_t bytes = 0;
  {
    FaultInjectingFileLayer counting;
    write();
    for (size_t kind = 0; kind < counts.size(); ++kind) counts[kind] = counting.Count(static_cast<Step>(kind));
    bytes = counting.bytesWritten();
  }
  std::vector<WriteFault> faults;
  for (size_t kind = 0; kind < counts.size(); ++kind) {
    const auto step = static_cast<Step>(kind);
    for (int nth = 1; nth <= counts[kind]; ++nth) {
      faults.push_back({StepName(step) + " #" + std::to_string(nth) + " fails",
                        [step, nth](FaultInjectingFileLayer& layer) { layer.FailNth(step, nth); }});
    }
  }
  if (bytes > 0) {
    // For 100 bytes the limits are 0, 1, 50 and 99.
    for (size_t limit : {size_t{0}, size_t{1}, bytes / 2, bytes - 1}) {
      faults.push_back({"the disk is full after " + std::to_string(limit) + " of " + std::to_string(bytes) + " bytes",
                        [limit](FaultInjectingFileLayer& layer) { layer.FailAfterBytes(limit); }});
    }
  }
  if (faults.empty()) throw std::logic_error("the write wrote nothing");
  return faults;
}

// The write must be repeatable, as it runs once to count and once more for each fault. It must
// return true when it succeeds.
void ExpectEveryWriteFaultLeavesTheFolderAsItWas(const std::filesystem::path& folder, const std::function<bool()>& write) {
  const FolderSnapshot before(folder);
  const auto faults = EveryWriteFault([&] {
    if (!write()) throw std::logic_error("the write failed without a fault");
  });
  // The counting run really wrote, so the folder has to go back before the first fault.
  before.Restore();
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.description);
    bool succeeded = false;
    {
      // The inner scope removes the layer before the folder is compared and restored, so the fault
      // cannot touch those steps.
      FaultInjectingFileLayer layer;
      fault.arm(layer);
      try {
        succeeded = write();
      } catch (const std::exception&) {
        succeeded = false;
      }
      // Shows that the armed fault was really met; otherwise the case would prove nothing.
      EXPECT_TRUE(layer.injected());
    }
    EXPECT_FALSE(succeeded) << "a failed write was reported as done";
    EXPECT_EQ(before.DifferencesFromNow(), "");
    before.Restore();
  }
}

}  // namespace testing_support
