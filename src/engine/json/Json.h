#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// JSON with keys kept in the order they were set.
using Json = nlohmann::ordered_json;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonText {
  // What a JSON text from outside may be: deeper nesting or a longer text is a malformed one.
  static constexpr int MAX_DEPTH = 64;
  static constexpr size_t MAX_BYTES = 4 * 1024 * 1024;

  // Two-space indentation, as the app's settings files are written. Malformed UTF-8 in a string
  // is written as U+FFFD rather than failing the write.
  [[nodiscard]] static std::string Indented(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }
  [[nodiscard]] static std::string Compact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
  // Parses; throws JsonError with the parser's position on bad text, and for text nested deeper
  // than MAX_DEPTH or longer than MAX_BYTES.
  [[nodiscard]] static Json Parse(std::string_view text);
  // Reads and parses a file; one longer than MAX_BYTES is refused unread (JsonError).
  [[nodiscard]] static Json ParseFile(const std::filesystem::path& path);
  // A short description of a value for messages: scalars as written (strings cut after
  // `maxChars` characters), arrays and objects by their size. Never walks into a value.
  [[nodiscard]] static std::string Excerpt(const Json& value, size_t maxChars = 40);
  // The shortest text that reads back as the same float, independent of the locale.
  [[nodiscard]] static std::string FormatFloat(float value);
};

// Enumerations written by name: specialise EnumNames<E> with a table of {value, name} pairs.
template <class E>
struct EnumNames;

template <class E>
[[nodiscard]] std::string EnumToName(E value) {
  for (const auto& [v, n] : EnumNames<E>::table) {
    if (v == value) return std::string(n);
  }
  return std::to_string(static_cast<long long>(value));
}

// Reads a name (or, as the engine's JSON reader also accepts, a number); nullopt when unknown.
template <class E>
[[nodiscard]] std::optional<E> EnumFromJson(const Json& j) {
  if (j.is_string()) {
    const auto& s = j.template get_ref<const std::string&>();
    for (const auto& [v, n] : EnumNames<E>::table) {
      if (n == s) return v;
    }
    return std::nullopt;
  }
  if (j.is_number_integer()) {
    auto raw = j.template get<long long>();
    for (const auto& [v, n] : EnumNames<E>::table) {
      if (static_cast<long long>(v) == raw) return v;
    }
  }
  return std::nullopt;
}

}  // namespace engine
