#pragma once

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
  // Two-space indentation, as the app's settings files are written.
  [[nodiscard]] static std::string Indented(const Json& j) { return j.dump(2); }
  [[nodiscard]] static std::string Compact(const Json& j) { return j.dump(); }
  // Parses; throws JsonError with the parser's position on bad text.
  [[nodiscard]] static Json Parse(std::string_view text);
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
