// The user settings file on any text, through the app's own load and save in a data folder of
// the fuzzer's: a load succeeds or falls back, and a loaded file saves.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "framework/settings/UserSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/melodeck-fuzz-settings-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  engine::Paths::SetPersistentDataPath(folder);
  engine::Debug::SetStderrLevel(engine::LogType::Exception);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using melodeck::UserSettings;
  const std::filesystem::path path = UserSettings::UserFilePath(UserSettings::DEFAULT_USER_NAME);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (UserSettings::Load(UserSettings::DEFAULT_USER_NAME) && !UserSettings::Active->Save()) std::abort();
  UserSettings::Active.reset();
  return 0;
}
