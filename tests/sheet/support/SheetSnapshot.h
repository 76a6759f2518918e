/*
 * Flattens a drawn sheet into an ordered list of labelled numbers, so that two drawings can be
 * compared without pictures. Of walks the staves, their measures and their notes, and AddNote goes
 * on into chord members. Difference then pairs the two lists by position and describes the first
 * mismatch. Since position decides what is compared, both snapshots must come from the same walk,
 * and an added, dropped or reordered entry shifts all that follow it.
 */
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "sheet/BeamObject.h"
#include "sheet/ClefObject.h"
#include "sheet/DecoratorObject.h"
#include "sheet/KeySignatureObject.h"
#include "sheet/MeasureObject.h"
#include "sheet/NoteObject.h"
#include "sheet/ScoreObject.h"
#include "sheet/StaffObject.h"
#include "sheet/TimeSignatureObject.h"

namespace sheet_test {

// Everything that places a drawn sheet, as labelled numbers, for comparing two sheets.
struct SheetSnapshot {
  // Labels may repeat, as "staff line" does for every line of a staff, so an entry is identified
  // by its place and not by its label.
  std::vector<std::pair<std::string, float>> values;

  void Add(const std::string& label, float value) { values.emplace_back(label, value); }
  // Stores x and y as two entries; z is left out, so a change in depth alone goes unnoticed.
  void Add(const std::string& label, engine::Vector3 v) {
    Add(label + ".x", v.x);
    Add(label + ".y", v.y);
  }

  static int ActiveObjects(engine::Transform& root) {
    int count = 0;
    root.gameObject().ForEachInHierarchy([&](engine::GameObject& go) { count += go.activeInHierarchy() ? 1 : 0; });
    return count;
  }

  static void AddNote(SheetSnapshot& s, const std::string& at, const melodeck::NoteObject& note) {
    s.Add(at + " position", note.transform().localPosition());
    s.Add(at + " inverted", note.IsInverted ? 1.0f : 0.0f);
    // A note without a stem object adds no stem or flag entries. Against a note that has one, the
    // lists then disagree on the label, which Difference reports too.
    if (note.TailTransform != nullptr) {
      s.Add(at + " stem", note.TailTransform->localScale().y);
      s.Add(at + " stem shown", note.tailRenderer->enabled() ? 1.0f : 0.0f);
      s.Add(at + " flag shown", note.tailTopRenderer->enabled() ? 1.0f : 0.0f);
    }
    // The count goes in before the items, here and for beams, ties and slurs, so a missing item
    // shows up as a wrong count first.
    s.Add(at + " lines", static_cast<float>(note.LinesBehind.size()));
    for (size_t i = 0; i < note.LinesBehind.size(); ++i) s.Add(at + " line", note.LinesBehind[i]->localPosition().y);
    s.Add(at + " alter", note.Alter ? static_cast<float>(note.Alter->Type) : -1.0f);
    if (note.Dot) s.Add(at + " dot", note.Dot->transform().localPosition());
    s.Add(at + " beams", static_cast<float>(note.Beams.size()));
    // Beams, ties and slurs are recorded by position(), whereas the note itself uses its
    // localPosition().
    for (const auto& beam : note.Beams) s.Add(at + " beam", beam->transform().position());
    s.Add(at + " ties", static_cast<float>(note.Ties.size()));
    for (const auto& tie : note.Ties) s.Add(at + " tie", tie->transform().position());
    s.Add(at + " slurs", static_cast<float>(note.Slurs.size()));
    for (const auto& slur : note.Slurs) s.Add(at + " slur", slur->transform().position());
    // Members extend the label with their index: the first member of note 1 becomes "staff 0
    // measure 2 note 1.0".
    for (size_t k = 0; k < note.ChordNoteObjects.size(); ++k) AddNote(s, at + "." + std::to_string(k), *note.ChordNoteObjects[k]);
  }

  static SheetSnapshot Of(melodeck::ScoreObject& sheet) {
    SheetSnapshot s;
    s.Add("active objects", static_cast<float>(ActiveObjects(sheet.transform())));
    s.Add("sheet width", sheet.SheetConfig.SheetWidth);
    const engine::Rect bounds = sheet.GetSheetBounds();
    s.Add("background height", bounds.height);
    s.Add("part objects", static_cast<float>(sheet.PartObjects().size()));
    const auto& staves = sheet.StaffObjects();
    for (size_t st = 0; st < staves.size(); ++st) {
      const melodeck::StaffObject& staff = *staves[st];
      s.Add("staff " + std::to_string(st) + " lines", static_cast<float>(staff.StaffBackgroundsParent->childCount()));
      for (int l = 0; l < staff.StaffBackgroundsParent->childCount(); ++l) {
        s.Add("staff line", staff.StaffBackgroundsParent->GetChild(l).localPosition());
        s.Add("staff line width", staff.StaffBackgroundsParent->GetChild(l).localScale().x);
      }
      for (size_t m = 0; m < staff.MeasureObjects.size(); ++m) {
        const melodeck::MeasureObject& measure = *staff.MeasureObjects[m];
        const std::string at = "staff " + std::to_string(st) + " measure " + std::to_string(m);
        s.Add(at + " index", static_cast<float>(measure.MeasureIndex));
        s.Add(at + " position", measure.transform().localPosition());
        s.Add(at + " line", static_cast<float>(measure.IndexOfMeasureLine));
        s.Add(at + " in line", static_cast<float>(measure.IndexInMeasureLine));
        s.Add(at + " width", measure.GetActualWidth());
        s.Add(at + " desired", measure.DesiredNotesWidth);
        s.Add(at + " clef", measure.Clef != nullptr ? 1.0f : 0.0f);
        // -1 means there is no key signature object, while 0 means there is one that shows no
        // accidentals.
        s.Add(at + " key", measure.KeySignature != nullptr ? static_cast<float>(measure.KeySignature->Accidentals.size()) : -1.0f);
        s.Add(at + " time", measure.TimeSignature != nullptr ? 1.0f : 0.0f);
        // The tempo object decides whether a value is recorded, but the number comes from the
        // measure's data.
        s.Add(at + " tempo", measure.Bpm != nullptr ? measure.Measure->Bpm : 0.0f);
        // Packs both bar types into one number: start type 2 with end type 1 gives 21. The pairs
        // stay distinct while the end type is below 10.
        s.Add(at + " bars", static_cast<float>(static_cast<int>(measure.StartBarType) * 10 + static_cast<int>(measure.EndBarType)));
        s.Add(at + " notes", static_cast<float>(measure.NoteObjects.size()));
        for (size_t n = 0; n < measure.NoteObjects.size(); ++n) AddNote(s, at + " note " + std::to_string(n), *measure.NoteObjects[n]);
      }
    }
    return s;
  }

  // The first difference beyond `tolerance`, or empty.
  [[nodiscard]] static std::string Difference(const SheetSnapshot& a, const SheetSnapshot& b, float tolerance = 0.01f) {
    // Compares the shared length first, so that a missing element is reported by label and value
    // where the lists part; the bare length message is left for when one list is a prefix of the
    // other.
    const size_t n = std::min(a.values.size(), b.values.size());
    for (size_t i = 0; i < n; ++i) {
      if (a.values[i].first != b.values[i].first || std::fabs(a.values[i].second - b.values[i].second) > tolerance) {
        std::ostringstream text;
        text << a.values[i].first << " = " << a.values[i].second << " but " << b.values[i].first << " = " << b.values[i].second;
        return text.str();
      }
    }
    if (a.values.size() != b.values.size()) return "snapshots differ in length";
    return {};
  }
};

}  // namespace sheet_test
