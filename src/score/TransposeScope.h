#pragma once

namespace melodeck {

// How much of a staff a transposition reads and mends: around the notes it moves, or all of it (an
// index of every pitch for its searches, every tie and slur mended after). Both give the same result
// on a staff whose ties and slurs were mended before.
enum class TransposeScope { AroundMovedNotes, WholeStaff };

}  // namespace melodeck
