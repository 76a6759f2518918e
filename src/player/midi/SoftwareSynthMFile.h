#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/midi/SoftwareSynth.h"

namespace melodeck {

// A SoundFont bank handed to the synthesizer's bank loader as an in-memory, read-only resource.
class SoftwareSynth::MFile {
 public:
  MFile(std::shared_ptr<const std::vector<uint8_t>> file, std::string fileName)
      : file_(std::move(file)), fileName_(std::move(fileName)) {}

  [[nodiscard]] bool CanRead() const { return true; }
  [[nodiscard]] bool CanWrite() const { return false; }
  [[nodiscard]] bool CanDelete() const { return false; }
  [[nodiscard]] const std::string& Name() const { return fileName_; }
  [[nodiscard]] const std::shared_ptr<const std::vector<uint8_t>>& Bytes() const { return file_; }

  // A read-only stream over the bytes.
  class Stream {
   public:
    explicit Stream(std::shared_ptr<const std::vector<uint8_t>> bytes) : bytes_(std::move(bytes)) {}
    // Exactly `count` bytes, or false and nothing read.
    bool Read(void* into, int64_t count);
    bool Seek(int64_t offset, int origin);
    [[nodiscard]] int64_t Tell() const { return position_; }

   private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    int64_t position_ = 0;
  };
  [[nodiscard]] std::unique_ptr<Stream> OpenRead() const { return std::make_unique<Stream>(file_); }
  // Writing and deleting are not offered.
  [[nodiscard]] std::unique_ptr<Stream> OpenWrite() const { return nullptr; }
  void Delete() const {}

 private:
  std::shared_ptr<const std::vector<uint8_t>> file_;
  std::string fileName_;
};

}  // namespace melodeck
