#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "io/pdf/PdfImage.h"

namespace melodeck {

// A minimal PDF 1.3 file in which every page is one JPEG image stretched over the whole page.
// The file is built in memory; the JPEG data is embedded as it is (DCT filter), never decoded.
// Numbers are written the same in every locale; lines end with CR LF.
class PdfDocument {
 public:
  static constexpr int PDF_DOTS_PER_INCH = 72;
  static constexpr int PDF_TOP_MARGIN = 0;
  static constexpr int PDF_LEFT_MARGIN = 0;

  // Page size in inches; points are truncated (8.267716 x 11.692914 in gives 595 x 841).
  PdfDocument(double pageWidth, double pageHeight);

  // Appends a page showing the JPEG image; the pixel size goes into the image dictionary.
  bool AddImage(int imageWidth, int imageHeight, std::span<const uint8_t> imageBytes, bool isColor);
  // The whole file. Call once, after the last image.
  [[nodiscard]] std::vector<uint8_t> GetFinalDocument();

  // One byte per character: the low eight bits of each character code.
  [[nodiscard]] static std::vector<uint8_t> GetBytes(std::string_view text);

  [[nodiscard]] int pageWidth() const { return pageWidth_; }
  [[nodiscard]] int pageHeight() const { return pageHeight_; }

 private:
  // Records a block's cross-reference entry at `objectOffset` and advances past the block.
  void AppendXref(size_t objectOffset);
  void EndDocument();

  std::vector<PdfImage> images_;
  std::vector<uint8_t> header_;
  std::vector<std::vector<uint8_t>> body_;
  std::vector<std::vector<uint8_t>> xref_;
  int pageWidth_;
  int pageHeight_;
  size_t currentOffSet_ = 0;
};

}  // namespace melodeck
