/*
 * Translates between the instrument value in a score settings file and the Instrument enum.
 * Reading tries the two legacy texts first, then an exact member name, then a name in any case;
 * integers take a separate path. What matches nowhere ends in a std::runtime_error that quotes an
 * excerpt of the token.
 */
#include "score/settings/ScoreSettingsConverter.h"

#include <stdexcept>

#include "score/settings/InstrumentNames.h"

namespace melodeck {

namespace {

// Folds only the letters A to Z, independent of the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool ScoreSettingsConverter::ConvertInstrument(const std::string& value, Instrument& instrument) {
  // The output is set even when the result is false, so callers must go by the return value and
  // not by the instrument.
  instrument = Instrument::AcousticGrandPiano;
  if (EqualsIgnoreCase(value, "Piano")) return true;
  if (EqualsIgnoreCase(value, "Saxophone")) {
    instrument = Instrument::AltoSax;
    return true;
  }
  return false;
}

std::optional<Instrument> ScoreSettingsConverter::ReadInstrument(const engine::Json& token, bool optionalTarget) {
  if (token.is_null()) {
    if (optionalTarget) return std::nullopt;
    throw std::runtime_error("Cannot convert null value to Instrument");
  }
  if (token.is_string()) {
    const auto& text = token.get_ref<const std::string&>();
    Instrument legacy;
    if (ConvertInstrument(text, legacy)) return legacy;
    // The exact pass runs over the whole table first, so a name that differs only in case cannot
    // win over an exact match.
    for (const auto& [value, name] : engine::EnumNames<Instrument>::table) {
      if (name == text) return value;
    }
    for (const auto& [value, name] : engine::EnumNames<Instrument>::table) {
      if (EqualsIgnoreCase(name, text)) return value;
    }
    throw std::runtime_error("Requested value " + engine::JsonText::Excerpt(token) + " was not found in Instrument");
  }
  if (token.is_number_integer()) {
    // An empty result falls through to the error below.
    if (auto value = engine::EnumFromJson<Instrument>(token)) return value;
  }
  throw std::runtime_error("Error converting value " + engine::JsonText::Excerpt(token) + " to Instrument");
}

engine::Json ScoreSettingsConverter::WriteInstrument(Instrument instrument) { return engine::EnumToName(instrument); }

}  // namespace melodeck
