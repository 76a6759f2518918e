/*
 * Blocks one thread in poll() on an inotify queue and an eventfd, and turns each batch of queued
 * events into at most one handler call. Watch() and SetEnabled() may be called from other threads,
 * as the mutex guards what they change. Reporting starts switched off, so both are needed before
 * the handler runs.
 */
#include "engine/io/FolderWatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace engine {

namespace {

// Listing a folder counts as reading it (IN_ACCESS), so accesses are left out: the refresh
// that follows a change would otherwise report a change of its own, for ever.
constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderWatcher::FolderWatcher(Handler onChange) : onChange_(std::move(onChange)) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // Without both descriptors no thread starts, and Stop() has nothing to join.
  if (inotify_ >= 0 && wake_ >= 0) thread_ = std::thread([this] { Run(); });
}

FolderWatcher::~FolderWatcher() {
  // The thread must end before the descriptors it polls are closed.
  Stop();
  if (inotify_ >= 0) ::close(inotify_);
  if (wake_ >= 0) ::close(wake_);
}

bool FolderWatcher::Watch(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  if (inotify_ < 0) return false;
  if (watch_ >= 0) ::inotify_rm_watch(inotify_, watch_);
  watch_ = ::inotify_add_watch(inotify_, folder.c_str(), kEvents);
  return watch_ >= 0;
}

void FolderWatcher::SetEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  enabled_ = enabled;
}

bool FolderWatcher::enabled() const {
  std::lock_guard lock(mutex_);
  return enabled_;
}

// A second call returns at once. The handler must not call this, since a thread cannot join
// itself.
void FolderWatcher::Stop() {
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
}

void FolderWatcher::Run() {
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Tested first, so a stop wins over events still queued.
    if ((fds[1].revents & POLLIN) != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    // One report for everything read at once.
    bool changed = false;
    // Reads until the non-blocking queue is empty.
    for (;;) {
      const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // An overflow means events were lost, so it counts as a change. The IN_IGNORED queued by
        // removing a watch matches neither test.
        if ((event->mask & kEvents) != 0 || (event->mask & IN_Q_OVERFLOW) != 0) changed = true;
        // Records vary in size: event->len bytes of name follow the header.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    // Events read while reporting is off are dropped, not held for later.
    if (changed && enabled()) onChange_();
  }
}

}  // namespace engine
