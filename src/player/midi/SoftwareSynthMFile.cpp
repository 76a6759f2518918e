/*
 * Serves the bank's bytes as a bounded stream whose position stays between 0 and the size.
 */
#include "player/midi/SoftwareSynthMFile.h"

#include <cstdio>
#include <cstring>

namespace melodeck {

bool SoftwareSynth::MFile::Stream::Read(void* into, int64_t count) {
  const auto size = static_cast<int64_t>(bytes_->size());
  // Comparing with the remaining bytes avoids a sum that could overflow.
  if (count < 0 || count > size - position_) return false;
  std::memcpy(into, bytes_->data() + position_, static_cast<size_t>(count));
  position_ += count;
  return true;
}

bool SoftwareSynth::MFile::Stream::Seek(int64_t offset, int origin) {
  const auto size = static_cast<int64_t>(bytes_->size());
  int64_t base = 0;
  if (origin == SEEK_CUR) {
    base = position_;
  } else if (origin == SEEK_END) {
    base = size;
  } else if (origin != SEEK_SET) {
    return false;
  }
  // Landing exactly on the end is allowed. In 100 bytes, -20 from the end gives 80, while +1 is
  // refused.
  if (offset < -base || offset > size - base) return false;
  position_ = base + offset;
  return true;
}

}  // namespace melodeck
