#pragma once

namespace melodeck::MusicXml::Domain {

// How a time signature is drawn.
enum class TimeSymbol : int { Normal = 0, Common = 1, Cut = 2, SingleNumber = 3 };

}  // namespace melodeck::MusicXml::Domain
