/*
 * Supplies the name tables through which the engine's enumeration helpers, such as the EnumToName
 * call in NoteNamesExtensions, turn settings values into text. Each specialisation must be visible
 * before code first uses EnumNames for that type, so include this header wherever such a
 * conversion is made. Because the strings are stored, changing one affects files already written
 * with it.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"
#include "framework/settings/NoteColorsPreset.h"
#include "framework/settings/NoteNames.h"
#include "framework/settings/PerformanceMode.h"
#include "framework/settings/SolfegeVoiceType.h"

// Names of the settings' enumerations as they are stored in the settings file.
namespace engine {

template <>
struct EnumNames<melodeck::NoteNames> {
  using E = melodeck::NoteNames;
  // The count is written by hand: raise it with each new row. More rows than the count fail to
  // compile, while too few leave entries pairing value 0 with an empty name.
  static constexpr std::array<std::pair<E, std::string_view>, 4> table{{
      {E::CDEFGAB, "CDEFGAB"},
      {E::CDEFGAH, "CDEFGAH"},
      {E::DoReMiFaSolLaSi, "DoReMiFaSolLaSi"},
      {E::DoReMiFaSolLaTi, "DoReMiFaSolLaTi"},
  }};
};

template <>
struct EnumNames<melodeck::SolfegeVoiceType> {
  using E = melodeck::SolfegeVoiceType;
  // The last two names also occur in the NoteNames table; the enumeration type keeps them apart.
  static constexpr std::array<std::pair<E, std::string_view>, 4> table{{
      {E::DoReMiFaSolLaSiWithAccidentals, "DoReMiFaSolLaSiWithAccidentals"},
      {E::DoReMiFaSolLaTiWithAccidentals, "DoReMiFaSolLaTiWithAccidentals"},
      {E::DoReMiFaSolLaSi, "DoReMiFaSolLaSi"},
      {E::DoReMiFaSolLaTi, "DoReMiFaSolLaTi"},
  }};
};

template <>
struct EnumNames<melodeck::NoteColorsPreset> {
  using E = melodeck::NoteColorsPreset;
  static constexpr std::array<std::pair<E, std::string_view>, 4> table{{
      {E::Brevanta, "Brevanta"},
      {E::Tubes, "Tubes"},
      {E::Custom, "Custom"},
      {E::Colorblind, "Colorblind"},
  }};
};

template <>
struct EnumNames<melodeck::PerformanceMode> {
  using E = melodeck::PerformanceMode;
  static constexpr std::array<std::pair<E, std::string_view>, 2> table{{
      {E::Normal, "Normal"},
      {E::BatterySaver, "BatterySaver"},
  }};
};

}  // namespace engine
