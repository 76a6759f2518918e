#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Sprite;
class Texture2D;
struct Vector2;

// Loads the app's resources by path without extension from the assets folder, cached.
class Resources {
 public:
  // Text assets: .csv, .txt, .xml, .musicxml, .json; nullopt when none exists.
  [[nodiscard]] static std::optional<std::string> LoadText(const std::string& path);
  // Byte assets: the exact name, then .bytes, .sf2, .bin.
  [[nodiscard]] static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
  // Pictures: .png, .jpg, .jpeg; null when none exists or it cannot be decoded.
  [[nodiscard]] static std::shared_ptr<Texture2D> LoadTexture(const std::string& path);
  // The whole picture as a sprite with a centred pivot and 100 pixels per unit.
  [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
  // The file that a resource path names with one of the given extensions, if any.
  [[nodiscard]] static std::optional<std::filesystem::path> Locate(const std::string& path,
                                                                   const std::vector<std::string>& extensions);
  static void ClearCache();
};

}  // namespace engine
