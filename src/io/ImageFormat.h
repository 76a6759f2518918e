#pragma once

namespace melodeck {

// The encodings of a captured picture.
enum class ImageFormat { PNG = 0, JPG = 1, EXR = 2, RAW = 3 };

[[nodiscard]] const char* ImageFormatName(ImageFormat format);

}  // namespace melodeck
