#pragma once

#include "score/Clef.h"
#include "score/KeySignature.h"

namespace melodeck {

// The clef and key signature a new staff starts with.
struct StaffInfo {
  melodeck::Clef Clef;
  melodeck::KeySignature KeySignature;
};

}  // namespace melodeck
