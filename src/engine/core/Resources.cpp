/*
 * Finds asset files below the assets folder, reads or decodes them, and keeps the results in one
 * map per kind of asset. Each loader tries its map, then locates the file, then stores the result
 * under the path exactly as given. Only successes are stored, so a missing or unreadable asset is
 * looked for again on the next call. Sprites are built on LoadTexture and share its cached
 * texture.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct Cache {
  std::map<std::string, std::string> text;
  std::map<std::string, std::vector<uint8_t>> bytes;
  std::map<std::string, std::shared_ptr<Texture2D>> textures;
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
};
Cache& C() {
  static Cache c;
  return c;
}
}  // namespace

std::optional<fs::path> Resources::Locate(const std::string& path, const std::vector<std::string>& extensions) {
  // Resource paths never leave the assets folder.
  fs::path rel(path);
  // Compared part by part: "a/../b" is refused, while a name that merely contains dots, such as
  // "a..b", passes.
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  if (rel.is_absolute()) return std::nullopt;
  const fs::path& root = Paths::assetsPath();
  for (const auto& ext : extensions) {
    // The extension is appended, not substituted, and the first match in list order wins: for
    // LoadText, "song" finds song.csv before song.xml. An empty extension tries the path as
    // written.
    fs::path candidate = root / (path + ext);
    if (FileSystem::Exists(candidate) && !FileSystem::IsDirectory(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto& c = C();
  if (auto it = c.text.find(path); it != c.text.end()) return it->second;
  auto file = Locate(path, {".csv", ".txt", ".xml", ".musicxml", ".json", ""});
  if (!file) return std::nullopt;
  try {
    // The right side is evaluated first, so a read that throws leaves no empty entry in the map.
    return c.text[path] = FileSystem::ReadAllText(*file);
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    return std::nullopt;
  }
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
  auto& c = C();
  if (auto it = c.bytes.find(path); it != c.bytes.end()) return it->second;
  auto file = Locate(path, {"", ".bytes", ".sf2", ".bin"});
  if (!file) return std::nullopt;
  try {
    return c.bytes[path] = FileSystem::ReadAllBytes(*file);
  } catch (const std::exception& e) {
    Debug::LogWarning(e.what());
    return std::nullopt;
  }
}

std::shared_ptr<Texture2D> Resources::LoadTexture(const std::string& path) {
  auto& c = C();
  if (auto it = c.textures.find(path); it != c.textures.end()) return it->second;
  auto file = Locate(path, {".png", ".jpg", ".jpeg"});
  if (!file) return nullptr;
  auto texture = Texture2D::Load(*file);
  if (!texture) {
    Debug::LogWarning("Cannot decode the picture '" + file->string() + "'");
    return nullptr;
  }
  return c.textures[path] = texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
  auto& c = C();
  if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = Sprite::Create(texture, Vector2(0.5f, 0.5f));
  sprite->set_name(path);
  return c.sprites[path] = sprite;
}

// Drops only the cache's own references: textures and sprites held elsewhere live on, and the next
// load reads the file again.
void Resources::ClearCache() { C() = Cache{}; }

}  // namespace engine
