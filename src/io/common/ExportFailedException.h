#pragma once

#include "io/common/ReportedFailureException.h"

namespace melodeck {

// An export that wrote nothing.
class ExportFailedException : public ReportedFailureException {
 public:
  using ReportedFailureException::ReportedFailureException;
};

}  // namespace melodeck
