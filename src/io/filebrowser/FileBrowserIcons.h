#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace melodeck {

// The pictures of one group of file extensions.
struct SpriteExtensionsPair {
  std::shared_ptr<engine::Sprite> Sprite;
  // With their dots (".xml").
  std::vector<std::string> Extensions;
};

// The pictures of the file browser's entries.
struct FileBrowserIcons {
  std::shared_ptr<engine::Sprite> DirectorySprite;
  std::shared_ptr<engine::Sprite> GenericFileSprite;
  std::vector<SpriteExtensionsPair> ExtensionSprites;

  // The sprite of the first pair listing `extension` exactly as given; else the generic one.
  [[nodiscard]] std::shared_ptr<engine::Sprite> GetSpriteForExtension(const std::string& extension) const {
    for (const SpriteExtensionsPair& pair : ExtensionSprites) {
      for (const std::string& listed : pair.Extensions) {
        if (listed == extension) return pair.Sprite;
      }
    }
    return GenericFileSprite;
  }
};

}  // namespace melodeck
