#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Reports changes to the entries of one folder (not its sub-folders) through inotify, on a thread
// of its own: entries created, deleted, written, given new attributes or moved in, out or renamed.
// The handler runs on that thread; it should only note that something changed.
class FolderWatcher {
 public:
  using Handler = std::function<void()>;

  explicit FolderWatcher(Handler onChange);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // Watches `folder` in place of the folder watched before; false (and nothing watched) when
  // the folder cannot be watched.
  bool Watch(const std::filesystem::path& folder);
  // While off, changes are not reported.
  void SetEnabled(bool enabled);
  [[nodiscard]] bool enabled() const;
  // Ends the thread; no handler runs after it returns. Also run by the destructor.
  void Stop();

 private:
  void Run();

  Handler onChange_;
  int inotify_ = -1;
  int wake_ = -1;  // an eventfd that ends the thread
  int watch_ = -1;
  bool enabled_ = false;
  mutable std::mutex mutex_;
  std::thread thread_;
};

}  // namespace engine
