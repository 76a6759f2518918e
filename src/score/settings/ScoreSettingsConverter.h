#pragma once

#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "score/settings/Instrument.h"

namespace melodeck {

// Reads the legacy "Instrument" value of a score settings file: a member name (any case), a
// number, or the old texts "Piano" and "Saxophone". Writing is by member name.
class ScoreSettingsConverter {
 public:
  // nullopt for a null token when the target is optional; throws std::runtime_error for a null
  // token otherwise and for a value that names no instrument.
  [[nodiscard]] static std::optional<Instrument> ReadInstrument(const engine::Json& token, bool optionalTarget = true);
  [[nodiscard]] static engine::Json WriteInstrument(Instrument instrument);

 private:
  static bool ConvertInstrument(const std::string& value, Instrument& instrument);
};

}  // namespace melodeck
