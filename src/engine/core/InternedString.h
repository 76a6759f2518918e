#pragma once

#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct InternedEntry;
}

// An immutable string whose equal texts share one counted copy: a scene's objects mostly carry
// a handful of names and tags ("Body", "Untagged"), and each keeps only a pointer to its text.
// A text is dropped when its last holder goes. Safe to make and drop on any thread.
class InternedString {
 public:
  InternedString() = default;
  explicit InternedString(std::string_view text);
  InternedString(const InternedString& other);
  InternedString(InternedString&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
  InternedString& operator=(const InternedString& other);
  InternedString& operator=(InternedString&& other) noexcept;
  ~InternedString() { Release(); }

  [[nodiscard]] const std::string& str() const;
  [[nodiscard]] bool empty() const { return entry_ == nullptr; }

  // Texts alive now (for tests).
  [[nodiscard]] static size_t LiveCount();

 private:
  void Release();

  detail::InternedEntry* entry_ = nullptr;  // null for the empty text
};

}  // namespace engine
