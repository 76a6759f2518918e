#pragma once

#include <cstdint>
#include <string>

namespace melodeck {

// The sprite sizes of the sheet; the member name is also the suffix of the sprite set's resource path.
enum class SheetSkinType : int32_t { Large = 0, Medium = 1, Small = 2 };

[[nodiscard]] std::string EnumName(SheetSkinType type);

}  // namespace melodeck
