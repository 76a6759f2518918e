#pragma once

#include <locale>
#include <optional>
#include <string>

namespace melodeck {

// Compares names as text in the user's language: with the system's collation for it where that
// locale is installed, else letters before their case (a, A, b, B) by code point.
class NameCollation {
 public:
  // `language` as the translation sheets name it ("en-GB", "zh-CN").
  explicit NameCollation(const std::string& language);
  // Below, at or above 0 as `a` sorts before, with or after `b`.
  [[nodiscard]] int Compare(const std::string& a, const std::string& b) const;
  [[nodiscard]] bool usesSystemCollation() const { return locale_.has_value(); }

 private:
  std::optional<std::locale> locale_;
};

}  // namespace melodeck
