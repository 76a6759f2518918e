#pragma once

#include <cstdint>
#include <memory>

namespace engine {

enum class FilterMode { Point, Bilinear };

// Base of textures the render backends can sample: a size, a filter and an id that backends key
// their uploaded copies by. `version` grows whenever the pixels change.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] uint64_t id() const { return id_; }
  [[nodiscard]] uint64_t version() const { return version_; }
  [[nodiscard]] FilterMode filterMode() const { return filterMode_; }
  void set_filterMode(FilterMode mode) {
    filterMode_ = mode;
    ++version_;
  }

 protected:
  Texture(int width, int height);
  void Touch() { ++version_; }

  int width_;
  int height_;

 private:
  uint64_t id_;
  uint64_t version_ = 1;
  FilterMode filterMode_ = FilterMode::Bilinear;
};

}  // namespace engine
