/*
 * Works out each root on first request and keeps it in the shared Roots, which later calls read
 * without consulting the environment. A setter fills the same slot, so it overrides the
 * environment until Reset() empties it. References returned earlier do not survive a Reset().
 */
#include "engine/io/Paths.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

Paths::Roots& R() { return Instance<Paths::Roots>::Get(); }

std::optional<fs::path> Env(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset.
  if (v == nullptr || *v == '\0') return std::nullopt;
  return fs::path(v);
}

// The suffix applies to HOME only: HOME=/home/u with ".cache" gives /home/u/.cache, while a set
// xdgVar is returned as it is.
fs::path HomeFallback(const char* xdgVar, const char* homeSuffix) {
  if (auto x = Env(xdgVar)) return *x;
  if (auto h = Env("HOME")) return *h / homeSuffix;
  return fs::temp_directory_path();
}

}  // namespace

const fs::path& Paths::persistentDataPath() {
  auto& r = R();
  if (!r.data) {
    // Taken whole: /d here gives /d, but XDG_DATA_HOME=/d gives /d/Melodeck.
    if (auto e = Env("MELODECK_DATA_DIR")) r.data = *e;
    else r.data = HomeFallback("XDG_DATA_HOME", ".local/share") / "Melodeck";
    std::error_code ec;
    fs::create_directories(*r.data, ec);
  }
  return *r.data;
}

const fs::path& Paths::temporaryCachePath() {
  auto& r = R();
  if (!r.cache) {
    if (auto e = Env("MELODECK_CACHE_DIR")) r.cache = *e;
    else r.cache = HomeFallback("XDG_CACHE_HOME", ".cache") / "Melodeck";
    std::error_code ec;
    fs::create_directories(*r.cache, ec);
  }
  return *r.cache;
}

const fs::path& Paths::assetsPath() {
  auto& r = R();
  if (!r.assets) {
    if (auto e = Env("MELODECK_ASSETS_DIR")) {
      r.assets = *e;
    } else {
      std::error_code ec;
      fs::path exe = fs::read_symlink("/proc/self/exe", ec);
      fs::path beside = exe.parent_path() / "assets";
      // If the link was unreadable, exe is empty and beside is a bare "assets" in the working
      // directory, so ec is tested first.
      if (!ec && fs::is_directory(beside, ec)) r.assets = beside;
      else r.assets = fs::path(MELODECK_DEFAULT_ASSETS_DIR);
    }
  }
  return *r.assets;
}

void Paths::SetPersistentDataPath(fs::path path) {
  std::error_code ec;
  // Must precede the move, which empties path's usable value.
  fs::create_directories(path, ec);
  R().data = std::move(path);
}
void Paths::SetTemporaryCachePath(fs::path path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  R().cache = std::move(path);
}
void Paths::SetAssetsPath(fs::path path) { R().assets = std::move(path); }
void Paths::Reset() { R() = Roots{}; }

}  // namespace engine
