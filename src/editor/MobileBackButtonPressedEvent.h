#pragma once

namespace melodeck {

// The user asked to go back (Escape with nothing to leave); the side menu offers to return to
// the projects screen.
struct MobileBackButtonPressedEvent {};

}  // namespace melodeck
