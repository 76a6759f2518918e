#pragma once

#include <cstdint>

#include "engine/json/Json.h"

namespace melodeck {

// The record of the last-run version file: {"Value": 13113}.
struct SerializableGameVersion {
  int32_t Value = 0;
};

inline void to_json(engine::Json& j, const SerializableGameVersion& v) { j = engine::Json{{"Value", v.Value}}; }
inline void from_json(const engine::Json& j, SerializableGameVersion& v) { j.at("Value").get_to(v.Value); }

}  // namespace melodeck
