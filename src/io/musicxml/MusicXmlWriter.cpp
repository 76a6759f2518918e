/*
 * Builds the text of a part-wise MusicXML document by walking it once from header to last measure
 * and appending finished lines to one shared buffer. Required pieces are checked as the walk
 * reaches them, and a missing one throws, which discards the text built so far. The order of the
 * writes is the order of the elements in the output, and the document type prescribes it within
 * most elements, so lines cannot be moved freely. Strings are inserted without escaping, so markup
 * characters must already be escaped in the document.
 */
#include "io/musicxml/MusicXmlWriter.h"

#include <fmt/format.h>

#include <cstdlib>

#include "io/musicxml/MusicXmlFormatException.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

// The text being built, line by line.
class Lines {
 public:
  // The indent is a count of tabs and must not be negative, since the cast to size_t would turn -1
  // into a huge count.
  void Write(int indent, const std::string& line) {
    text_.append(static_cast<size_t>(indent), '\t');
    text_ += line;
    text_ += '\n';
  }
  // The last line has no line end.
  [[nodiscard]] std::string Finish(const std::string& lastLine) { return text_ + lastLine; }

 private:
  std::string text_;
};

// Throws in every case, so code after a check may dereference the optional that was just tested.
[[noreturn]] void Missing(const std::string& what) {
  throw MusicXmlFormatException("the MusicXML document has no " + what);
}

void WriteHeader(const ScorePartWise& score, Lines& lines) {
  // Both checks come before the first line and cover the dereferences of title and encoding below.
  // The creator is optional and is simply left out when absent.
  if (!score.Work || !score.Work->WorkTitle) Missing("work title");
  if (!score.Identification || !score.Identification->Encoding) Missing("encoding");
  lines.Write(0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
  lines.Write(0,
              "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.0 Partwise//EN\" "
              "\"http://www.musicxml.org/dtds/partwise.dtd\">");
  // The version the document type names; without it readers take the file for version 1.0.
  lines.Write(0, "<score-partwise version=\"3.0\">");
  lines.Write(1, "<work>");
  const std::string& title = *score.Work->WorkTitle;
  lines.Write(2, title.empty() ? "<work-title />" : "<work-title>" + title + "</work-title>");
  lines.Write(1, "</work>");
  lines.Write(1, "<identification>");
  if (const auto& creator = score.Identification->Creator) {
    lines.Write(2, "<creator type=\"" + creator->Type.value_or("") + "\">" + creator->Value.value_or("") + "</creator>");
  }
  const Encoding& encoding = *score.Identification->Encoding;
  lines.Write(2, "<encoding>");
  lines.Write(3, "<software>" + encoding.Software + "</software>");
  lines.Write(3, "<encoding-date>" + encoding.EncodingDate_Surrogate() + "</encoding-date>");
  lines.Write(2, "</encoding>");
  lines.Write(1, "</identification>");
}

void WritePartList(const ScorePartWise& score, Lines& lines) {
  if (!score.PartList) Missing("part list");
  lines.Write(1, "<part-list>");
  for (const ScorePart& part : score.PartList->ScoreParts) {
    // The check runs for each score part, so a later part can still fail after earlier ones were
    // written. The part's id goes into the message to tell which one it was.
    if (!part.ScoreInstrument || !part.MidiInstrument) Missing("instrument in part " + part.Id.value_or(""));
    lines.Write(2, "<score-part id=\"" + part.Id.value_or("") + "\">");
    // Every score part needs a name, an empty one included.
    const std::string name = part.PartName.value_or("");
    lines.Write(3, name.empty() ? "<part-name />" : "<part-name>" + name + "</part-name>");
    // Unlike the name, the abbreviation is optional in the format, so an absent and an empty one
    // are both left out.
    if (part.PartAbbreviation && !part.PartAbbreviation->empty()) {
      lines.Write(3, "<part-abbreviation>" + *part.PartAbbreviation + "</part-abbreviation>");
    }
    lines.Write(3, "<score-instrument id=\"" + part.ScoreInstrument->Id.value_or("") + "\">");
    lines.Write(4, "<instrument-name></instrument-name>");
    lines.Write(3, "</score-instrument>");
    lines.Write(3, "<midi-instrument id=\"" + part.MidiInstrument->Id.value_or("") + "\">");
    lines.Write(4, fmt::format("<midi-channel>{}</midi-channel>", part.MidiInstrument->MidiChannel));
    lines.Write(4, fmt::format("<midi-program>{}</midi-program>", part.MidiInstrument->MidiProgram));
    lines.Write(3, "</midi-instrument>");
    lines.Write(2, "</score-part>");
  }
  lines.Write(1, "</part-list>");
}

// Writes only the first attributes entry of the measure; further entries are ignored. The children
// follow the sequence the document type demands: divisions, key, time, staves, clefs.
void WriteAttributes(const MeasurePartWise& measure, Lines& lines) {
  if (!measure.Attributes || measure.Attributes->empty()) return;
  const MeasureAttributes& attributes = measure.Attributes->front();
  lines.Write(3, "<attributes>");
  // Divisions must be positive in MusicXML, so a value below 1 counts as not given and no element
  // is written.
  if (attributes.Divisions >= 1) lines.Write(4, fmt::format("<divisions>{}</divisions>", attributes.Divisions));
  if (attributes.Key) {
    lines.Write(4, "<key>");
    lines.Write(5, fmt::format("<fifths>{}</fifths>", attributes.Key->Fifths));
    lines.Write(5, "<mode>" + attributes.Key->Mode + "</mode>");
    lines.Write(4, "</key>");
  }
  if (attributes.Time) {
    lines.Write(4, "<time>");
    lines.Write(5, fmt::format("<beats>{}</beats>", attributes.Time->Beats));
    lines.Write(5, fmt::format("<beat-type>{}</beat-type>", attributes.Time->BeatType));
    lines.Write(4, "</time>");
  }
  // One staff is the format's default, so the count appears only from two staves on, and only in
  // the measure numbered 1. A part whose first measure has another number gets no staves element.
  if (attributes.NStaves >= 2 && measure.Number == 1) {
    lines.Write(4, fmt::format("<staves>{}</staves>", attributes.NStaves));
  }
  if (attributes.Clefs) {
    for (const Clef& clef : *attributes.Clefs) {
      lines.Write(4, fmt::format("<clef number=\"{}\">", clef.Number));
      lines.Write(5, "<sign>" + clef.Sign + "</sign>");
      lines.Write(5, fmt::format("<line>{}</line>", clef.Line));
      // Zero means no octave shift, which is also what a reader assumes when the element is
      // absent.
      if (clef.OctaveChange != 0) {
        lines.Write(5, fmt::format("<clef-octave-change>{}</clef-octave-change>", clef.OctaveChange));
      }
      lines.Write(4, "</clef>");
    }
  }
  lines.Write(3, "</attributes>");
}

// Writes all barlines of the measure together, ahead of its direction and notes; the location
// attribute, not the place in the text, tells which side a barline belongs to. Inside a barline
// the order is style, ending, repeat.
void WriteBarlines(const MeasurePartWise& measure, Lines& lines) {
  if (!measure.Barlines) return;
  for (const Barline& barline : *measure.Barlines) {
    lines.Write(3, "<barline location=\"" + barline.Location.value_or("") + "\">");
    if (barline.BarStyle) lines.Write(4, "<bar-style>" + *barline.BarStyle + "</bar-style>");
    if (barline.Ending) {
      lines.Write(4, fmt::format("<ending number=\"{}\" type=\"{}\" />", barline.Ending->Number,
                                 barline.Ending->Type.value_or("")));
    }
    if (barline.Repeat) lines.Write(4, "<repeat direction=\"" + barline.Repeat->Direction.value_or("") + "\" />");
    lines.Write(3, "</barline>");
  }
}

void WriteDirection(const MeasurePartWise& measure, Lines& lines) {
  if (!measure.Directions || measure.Directions->empty()) return;
  // Only the first direction is written, and it must hold a metronome even if it also has a sound
  // tempo.
  const MeasureDirection& direction = measure.Directions->front();
  if (!direction.DirectionType || !direction.DirectionType->Metronome) Missing("metronome in a direction");
  const Metronome& metronome = *direction.DirectionType->Metronome;
  lines.Write(3, "<direction>");
  lines.Write(4, "<direction-type>");
  lines.Write(5, "<metronome>");
  lines.Write(6, "<beat-unit>" + metronome.BeatUnit.value_or("") + "</beat-unit>");
  lines.Write(6, "<per-minute>" + metronome.PerMinute.value_or("") + "</per-minute>");
  lines.Write(5, "</metronome>");
  lines.Write(4, "</direction-type>");
  // The tempo goes through DecimalText because a plain float format may use an exponent, which a
  // MusicXML decimal does not allow. The per-minute value above is already text and is copied as
  // it is.
  if (direction.Sound) lines.Write(4, "<sound tempo=\"" + MusicXmlWriter::DecimalText(direction.Sound->tempo) + "\" />");
  lines.Write(3, "</direction>");
}

// Writes the children in the document type's sequence, so a new child has to be inserted at its
// prescribed place and not at the end.
void WriteNote(const Note& note, Lines& lines) {
  lines.Write(3, "<note>");
  // The chord mark has to come first. It makes the note start together with the note before it, so
  // the time position does not move on.
  if (note.IsChordTone_Surrogate()) lines.Write(4, "<chord />");
  if (note.Pitch) {
    lines.Write(4, "<pitch>");
    lines.Write(5, "<step>" + note.Pitch->Step + "</step>");
    lines.Write(5, fmt::format("<alter>{}</alter>", note.Pitch->Alter));
    lines.Write(5, fmt::format("<octave>{}</octave>", note.Pitch->Octave));
    lines.Write(4, "</pitch>");
  }
  if (note.IsRest_Surrogate()) lines.Write(4, "<rest />");
  lines.Write(4, fmt::format("<duration>{}</duration>", note.Duration));
  // These ties describe the sound; the tied element under the notations below describes the drawn
  // curve. The two are stored and written independently.
  if (note.Ties) {
    for (const Tie& tie : *note.Ties) lines.Write(4, "<tie type=\"" + tie.Type.value_or("") + "\" />");
  }
  // A whole-measure rest may go without type.
  if (!note.Type.empty()) lines.Write(4, "<type>" + note.Type + "</type>");
  if (note.IsDotted_Surrogate()) lines.Write(4, "<dot />");
  if (note.Accidental) lines.Write(4, "<accidental>" + *note.Accidental + "</accidental>");
  if (const auto& ratio = note.TimeModification) {
    lines.Write(4, "<time-modification>");
    lines.Write(5, fmt::format("<actual-notes>{}</actual-notes>", ratio->ActualNotes));
    lines.Write(5, fmt::format("<normal-notes>{}</normal-notes>", ratio->NormalNotes));
    lines.Write(5, "<normal-type>" + ratio->NormalType.value_or("") + "</normal-type>");
    lines.Write(4, "</time-modification>");
  }
  if (note.Stem) lines.Write(4, "<stem>" + *note.Stem + "</stem>");
  // Staff numbers start at 1, so 0 stands for no staff given.
  if (note.Staff != 0) lines.Write(4, fmt::format("<staff>{}</staff>", note.Staff));
  if (note.Beams) {
    for (const Beam& beam : *note.Beams) {
      lines.Write(4, fmt::format("<beam number=\"{}\">{}</beam>", beam.Number, beam.Type.value_or("")));
    }
  }
  if (const auto& notations = note.Notations) {
    lines.Write(4, "<notations>");
    if (notations->Slur) lines.Write(5, "<slur type=\"" + notations->Slur->Type.value_or("") + "\" />");
    if (notations->Tied) lines.Write(5, "<tied type=\"" + notations->Tied->Type.value_or("") + "\" />");
    if (const auto& tuplet = notations->Tuplet) {
      lines.Write(5, fmt::format("<tuplet type=\"{}\" number=\"{}\" bracket=\"{}\" />", tuplet->Type.value_or(""),
                                 tuplet->Number, tuplet->HasBracket_Surrogate()));
    }
    lines.Write(4, "</notations>");
  }
  lines.Write(3, "</note>");
}

void WriteMeasure(const MeasurePartWise& measure, Lines& lines) {
  lines.Write(2, fmt::format("<measure number=\"{}\">", measure.Number));
  WriteAttributes(measure, lines);
  WriteBarlines(measure, lines);
  WriteDirection(measure, lines);
  // Entries keep their stored order because it carries the timing: notes move the position
  // forward, a backup moves it back for the next voice or staff, and a chord note refers to the
  // note before it.
  for (const MeasureElement& element : measure.MeasureElements) {
    if (const auto* note = std::get_if<Note>(&element)) {
      WriteNote(*note, lines);
    } else if (const auto* backup = std::get_if<Backup>(&element); backup && backup->Duration > 0) {
      lines.Write(3, "<backup>");
      lines.Write(4, fmt::format("<duration>{}</duration>", backup->Duration));
      lines.Write(3, "</backup>");
    } else {
      Missing("note or positive backup in an entry of measure " + std::to_string(measure.Number));
    }
  }
  lines.Write(2, "</measure>");
}

}  // namespace

// The part list comes before the parts because their ids refer to its entries. The closing root
// tag goes through Finish, which adds no line end.
std::string MusicXmlWriter::GetXmlScore(const ScorePartWise& score) {
  Lines lines;
  WriteHeader(score, lines);
  WritePartList(score, lines);
  for (const PartWisePart& part : score.Parts) {
    lines.Write(1, "<part id=\"" + part.Id + "\">");
    for (const MeasurePartWise& measure : part.Measures) WriteMeasure(measure, lines);
    lines.Write(1, "</part>");
  }
  return lines.Finish("</score-partwise>");
}

// Formats the value in its shortest form and returns that when it has no exponent. Otherwise the
// digits are kept and only the point is moved, so no precision is lost.
std::string MusicXmlWriter::DecimalText(float value) {
  std::string text = fmt::format("{}", value);
  const size_t exponentAt = text.find_first_of("eE");
  if (exponentAt == std::string::npos) return text;
  // Move the point of "d.ddde±x" by the exponent.
  const int exponent = std::atoi(text.c_str() + exponentAt + 1);
  std::string mantissa = text.substr(0, exponentAt);
  // The sign is taken off first, so that zeros added in front of the digits end up behind it, and
  // is put back at the end.
  const bool negative = !mantissa.empty() && mantissa.front() == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  // A mantissa such as "1" has no point, so the point is taken to stand after its last character
  // unless the loop finds one.
  int pointAt = static_cast<int>(mantissa.size());
  for (size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.') {
      pointAt = static_cast<int>(i);
    } else {
      digits += mantissa[i];
    }
  }
  // For "1.5e-05" the digits are "15" and the point moves from 1 to -4: four zeros after "0." give
  // "0.000015".
  pointAt += exponent;
  if (pointAt <= 0) {
    digits = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= static_cast<int>(digits.size())) {
    // For "1.5e+20" the point moves to 21, so 19 zeros follow the two digits and no point is
    // needed.
    digits += std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
  } else {
    // The point falls inside the digits: "1.2345e+02" has it at 3 and becomes "123.45".
    digits.insert(static_cast<size_t>(pointAt), 1, '.');
  }
  return negative ? "-" + digits : digits;
}

}  // namespace melodeck::MusicXml
