#pragma once

#include <string>

#include "io/common/IoText.h"
#include "io/common/MusicXMLImporterException.h"
#include "score/ModelText.h"

namespace melodeck {

// A clef outside the conversion table, in the 1-based measure measureNumber.
class UnknownClefException : public MusicXMLImporterException {
 public:
  explicit UnknownClefException(int measureNumber)
      : MusicXMLImporterException(
            ModelText::Replace(IoText::Get("msg-error-importer-unknown-clef"), 0, std::to_string(measureNumber)) +
            " " + IoText::Get("msg-import-failed")) {}
};

}  // namespace melodeck
