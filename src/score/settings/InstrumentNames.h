/*
 * Ties each Instrument value to its own identifier as text, drawn from the list that also
 * generates the enum, so names and values stay in step.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"
#include "score/settings/Instrument.h"

namespace engine {

template <>
struct EnumNames<melodeck::Instrument> {
  using E = melodeck::Instrument;
#define MELODECK_INSTRUMENT_NAME(name) {E::name, #name},
  // A list of more than 130 entries would not compile here.
  static constexpr std::array<std::pair<E, std::string_view>, 130> table{{MELODECK_INSTRUMENTS(MELODECK_INSTRUMENT_NAME)}};
#undef MELODECK_INSTRUMENT_NAME
};

}  // namespace engine
