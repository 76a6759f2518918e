#pragma once

namespace melodeck {

// Raised by the editor after it installed a new score.
struct NewSheetCreatedEvent {};

}  // namespace melodeck
