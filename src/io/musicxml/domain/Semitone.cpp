/*
 * Builds the symbol's text; an unset step adds no letter, and Alter 2 still gives one "#".
 */
#include "io/musicxml/domain/Semitone.h"

namespace melodeck::MusicXml::Domain {

std::string Semitone::ToString() const {
  std::string text;
  if (Step != '\0') text += Step;
  if (Alter > 0) text += '#';
  if (Alter < 0) text += 'b';
  return text;
}

}  // namespace melodeck::MusicXml::Domain
