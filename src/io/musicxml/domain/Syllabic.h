#pragma once

namespace melodeck::MusicXml::Domain {

// Where a lyric syllable stands in its word.
enum class Syllabic : int { None = 0, Begin = 1, Single = 2, End = 3, Middle = 4 };

}  // namespace melodeck::MusicXml::Domain
