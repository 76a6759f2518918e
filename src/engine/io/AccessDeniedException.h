#pragma once

#include "engine/io/IOException.h"

namespace engine {

// A folder or file that may not be read (EACCES, EPERM).
class AccessDeniedException : public IOException {
 public:
  using IOException::IOException;
};

}  // namespace engine
