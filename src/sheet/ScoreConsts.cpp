/*
 * Builds the shared colours while statics are initialised, three from the header's hex strings and
 * two from plain components; a string that does not parse gives black instead of an error.
 */
#include "sheet/ScoreConsts.h"

namespace melodeck {

namespace {
engine::Color Parse(const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color::black()); }
}  // namespace

const engine::Color ScoreConsts::SELECTION_COLOR = Parse(SELECTION_COLOR_STRING);
const engine::Color ScoreConsts::HIGHLIGHT_COLOR = Parse(HIGHLIGHT_COLOR_STRING);
const engine::Color ScoreConsts::TEXT_BLACK_COLOR = Parse(TEXT_BLACK_COLOR_STRING);
const engine::Color ScoreConsts::RED_COLOR{1, 0, 0, 1};
const engine::Color ScoreConsts::BLACK_COLOR{0, 0, 0, 1};

}  // namespace melodeck
