#pragma once

namespace melodeck {

// How note names are spelled: letters with B or with H, or one of the two solfège systems.
enum class NoteNames : int {
  CDEFGAB = 0,
  CDEFGAH = 1,
  DoReMiFaSolLaSi = 2,
  DoReMiFaSolLaTi = 3,
};

}  // namespace melodeck
