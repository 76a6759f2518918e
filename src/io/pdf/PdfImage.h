#pragma once

#include <cstdint>
#include <vector>

namespace melodeck {

// One page of a PdfDocument: the JPEG data and the objects written around it.
struct PdfImage {
  std::vector<uint8_t> bytes;
  int width = 0;
  int height = 0;
  // The object number of the image's page object.
  int index = 0;
  // The image object's head, up to its stream data.
  std::vector<uint8_t> preFormat;
  // The end of the image object, then the page, content, length and resources objects.
  std::vector<std::vector<uint8_t>> postFormat;
};

}  // namespace melodeck
