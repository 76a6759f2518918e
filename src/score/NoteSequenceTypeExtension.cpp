/*
 * Turns a menu pattern into new notes or rests without pitches, whose lengths count a quarter as
 * 1. Each call builds fresh objects, so the caller may change them freely.
 */
#include "score/NoteSequenceTypeExtension.h"

#include <initializer_list>

namespace melodeck {

namespace {
std::vector<NotePtr> Make(std::initializer_list<float> values, bool rest) {
  std::vector<NotePtr> notes;
  for (float value : values) {
    auto note = std::make_shared<Note>();
    note->Length = Length(value);
    note->IsRest = rest;
    notes.push_back(note);
  }
  return notes;
}
}  // namespace

std::optional<std::vector<NotePtr>> NoteSequenceTypeExtension::GetNote(NoteSequenceType noteType) {
  switch (noteType) {
    case NoteSequenceType::Whole1: return Make({4}, false);
    case NoteSequenceType::Half1: return Make({2}, false);
    case NoteSequenceType::Quarter1: return Make({1}, false);
    case NoteSequenceType::Eighth2: return Make({0.5f, 0.5f}, false);
    case NoteSequenceType::Sixteenth4: return Make({0.25f, 0.25f, 0.25f, 0.25f}, false);
    // The figure is given explicitly as an eighth with a triplet modification, rather than found
    // from the value as in Make. With a ratio of 2/3 each note lasts 0.5 * 2/3, about 0.333, and
    // three fill one quarter.
    case NoteSequenceType::TripletEighth3: {
      std::vector<NotePtr> notes;
      for (int i = 0; i < 3; ++i) {
        auto note = std::make_shared<Note>();
        TimeModification triplet(TupletType::Triplet);
        note->Length = Length(0.5f * triplet.Value, LengthType::Eighth, false, triplet);
        notes.push_back(note);
      }
      return notes;
    }
    case NoteSequenceType::Eighth1Sixteenth2: return Make({0.5f, 0.25f, 0.25f}, false);
    case NoteSequenceType::Sixteenth2Eighth1: return Make({0.25f, 0.25f, 0.5f}, false);
    case NoteSequenceType::Eighth1: return Make({0.5f}, false);
    case NoteSequenceType::Sixteenth1: return Make({0.25f}, false);
    case NoteSequenceType::WholeRest1: return Make({4}, true);
    case NoteSequenceType::HalfRest1: return Make({2}, true);
    case NoteSequenceType::QuarterRest1: return Make({1}, true);
    case NoteSequenceType::EighthRest1: return Make({0.5f}, true);
    case NoteSequenceType::SixteenthRest1: return Make({0.25f}, true);
  }
  // Reached only for a number outside the listed patterns, such as one cast from an int.
  return std::nullopt;
}

bool NoteSequenceTypeExtension::IsRest(NoteSequenceType noteType) {
  int v = static_cast<int>(noteType);
  // Tests the numeric range, so a rest pattern added outside 10 to 14 would count as notes.
  return v >= 10 && v <= 14;
}

}  // namespace melodeck
