#pragma once

#include <variant>

#include "io/musicxml/domain/Backup.h"
#include "io/musicxml/domain/Forward.h"
#include "io/musicxml/domain/Harmony.h"
#include "io/musicxml/domain/Note.h"

namespace melodeck::MusicXml::Domain {

// One entry of a measure's content; std::monostate is a backup or forward that had no duration.
using MeasureElement = std::variant<std::monostate, Note, Backup, Forward, Harmony>;

}  // namespace melodeck::MusicXml::Domain
