#pragma once

namespace melodeck {

// Raised when play starts or resumes.
struct SheetPlayerPlayEvent {};

}  // namespace melodeck
