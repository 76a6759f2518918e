#include "engine/json/Json.h"

#include <fmt/format.h>

namespace engine {

Json JsonText::Parse(std::string_view text) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(e.what());
  }
}

std::string JsonText::FormatFloat(float value) { return fmt::format("{}", value); }

}  // namespace engine
