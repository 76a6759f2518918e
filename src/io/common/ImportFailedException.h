#pragma once

#include "io/common/ReportedFailureException.h"

namespace melodeck {

// An import that made no score.
class ImportFailedException : public ReportedFailureException {
 public:
  using ReportedFailureException::ReportedFailureException;
};

}  // namespace melodeck
