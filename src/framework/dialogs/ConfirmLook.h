#pragma once

namespace melodeck {

// How a question's confirm button looks: the primary fill, or the danger fill of a question whose
// answer destroys something.
enum class ConfirmLook { Primary, Danger };

}  // namespace melodeck
