/*
 * Turns a parsed XML tree into the domain records of a score. The root's name selects the
 * part-wise or time-wise layout; the header comes first because it fills the part list against
 * which both bodies check their part ids. Both layouts then meet in ReadMeasureContent, which
 * fills one measure of one part. The current part id, measure index and note index are kept in
 * members, set before the content is read, so that exceptions can name the place. A lacking
 * required element throws a parser exception of its own, and a number that does not convert throws
 * MusicXmlFormatException.
 */
#include "io/musicxml/parser/MusicXmlReader.h"

#include <algorithm>
#include <string_view>

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/parser/MusicXmlNumbers.h"
#include "io/musicxml/parser/ParserClefLineMissingException.h"
#include "io/musicxml/parser/ParserClefSignMissingException.h"
#include "io/musicxml/parser/ParserNoteDurationMissingException.h"
#include "io/musicxml/parser/ParserNotePitchOctaveMissingException.h"
#include "io/musicxml/parser/ParserNotePitchStepMissingException.h"
#include "io/musicxml/parser/ParserPartListMissingException.h"
#include "io/musicxml/parser/ParserPartsDontMatchScorePartsInPartListException.h"
#include "io/musicxml/parser/ParserPartwiseMeasuresMissingException.h"
#include "io/musicxml/parser/ParserPartwisePartIdMissingException.h"
#include "io/musicxml/parser/ParserPartwisePartsMissingException.h"
#include "io/musicxml/parser/ParserScorePartIdMissingException.h"
#include "io/musicxml/parser/ParserScorePartsMissingException.h"
#include "io/musicxml/parser/ParserTimeSignatureBeatTypeMissingException.h"
#include "io/musicxml/parser/ParserTimeSignatureNBeatsMissingException.h"
#include "io/musicxml/parser/ParserTimewiseMeasuresMissingException.h"
#include "io/musicxml/parser/ParserTimewisePartIdMissingException.h"
#include "io/musicxml/parser/ParserTimewisePartsMissingException.h"
#include "io/musicxml/parser/XmlElement.h"

namespace melodeck::MusicXml {

using namespace Domain;

namespace {

// The child's name doubles as the field name in the error message. When ChildText gives no text
// the result is 0, so callers that must tell absent from 0 test for the child first.
int32_t IntOf(const pugi::xml_node& element, const char* child) {
  return MusicXmlNumbers::ParseInt(XmlElement::ChildText(element, child), child);
}

int32_t IntOfText(const pugi::xml_node& element) {
  return MusicXmlNumbers::ParseInt(XmlElement::Text(element), element.name());
}

// The sound's tempo; none without a "tempo" attribute.
std::optional<MeasureSound> ReadSound(const pugi::xml_node& parent) {
  const pugi::xml_node sound = parent.child("sound");
  if (!sound) return std::nullopt;
  const std::optional<std::string> tempo = XmlElement::Attribute(sound, "tempo");
  // A sound without a tempo counts as no sound at all, which lets GetBpmFromXmlMeasure go on to
  // the metronome mark.
  if (!tempo) return std::nullopt;
  MeasureSound result;
  result.tempo = MusicXmlNumbers::ParseTempo(*tempo);
  return result;
}

// The smallest of the comma-separated numbers and 2: "1, 2" gives 1, "3" gives 2. Blank pieces are
// passed over, as MusicXML allows an ending without number; with none the number is 0.
int32_t EndingNumber(const std::string& numbers) {
  std::optional<int32_t> smallest;
  size_t start = 0;
  while (true) {
    const size_t comma = numbers.find(',', start);
    const std::string piece = numbers.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!XmlElement::Trim(piece).empty()) {
      const int32_t number = MusicXmlNumbers::ParseInt(piece, "ending number");
      // Starting from 2 caps the result: "3,1" goes from 2 to 1, and "3,4" stays at 2.
      smallest = std::min(smallest.value_or(2), number);
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return smallest.value_or(0);
}

// An absent symbol compares unequal to each name, so it ends as Normal like an unknown one.
TimeSymbol SymbolOf(const std::optional<std::string>& symbol) {
  if (symbol == "common") return TimeSymbol::Common;
  if (symbol == "cut") return TimeSymbol::Cut;
  if (symbol == "single-number") return TimeSymbol::SingleNumber;
  return TimeSymbol::Normal;
}

// Whether the measure child becomes an entry of the measure's elements.
bool IsMeasureElement(const pugi::xml_node& child) {
  if (child.type() != pugi::node_element) return false;
  const std::string_view name = child.name();
  // These names must match the branches of ReadMeasureContent that add an entry. ReadAttributes
  // counts with this test to place an attributes entry among the measure's elements, and a name on
  // one side alone would shift that position.
  return name == "note" || name == "backup" || name == "forward" || name == "harmony";
}

std::optional<std::string> TypeAttribute(const pugi::xml_node& element) {
  return XmlElement::TrimOptional(XmlElement::Attribute(element, "type"));
}

}  // namespace

// Any root name other than "score-partwise" is read as time-wise. In both branches the header must
// come before the body, which uses partList_ and partIds_.
std::unique_ptr<ScoreBase> MusicXmlReader::Read(const pugi::xml_node& root) {
  if (std::string_view(root.name()) == "score-partwise") {
    auto score = std::make_unique<ScorePartWise>();
    ReadHeader(root, *score);
    ReadPartWiseBody(root, *score);
    return score;
  }
  auto score = std::make_unique<ScoreTimeWise>();
  ReadHeader(root, *score);
  ReadTimeWiseBody(root, *score);
  return score;
}

void MusicXmlReader::ReadHeader(const pugi::xml_node& root, ScoreBase& score) {
  if (const pugi::xml_node work = root.child("work")) {
    score.Work = Work();
    score.Work->WorkTitle = work.child("work-title") ? XmlElement::ChildText(work, "work-title") : std::string();
  } else {
    score.Work = std::nullopt;
  }
  if (root.child("movement-title")) score.MovementTitle = XmlElement::ChildText(root, "movement-title").value_or("");

  if (const pugi::xml_node identification = root.child("identification")) {
    Identification record;
    // child() returns the first match, so further creators are passed over.
    if (const pugi::xml_node creator = identification.child("creator")) {
      record.Creator = Creator();
      record.Creator->Type = XmlElement::Attribute(creator, "type");
      record.Creator->Value = XmlElement::Text(creator);
    }
    record.Rights = XmlElement::ChildText(identification, "rights").value_or("");
    if (const pugi::xml_node encoding = identification.child("encoding")) {
      record.Encoding = Encoding();
      record.Encoding->Encoder = XmlElement::ChildText(encoding, "encoder");
      record.Encoding->Software = XmlElement::ChildText(encoding, "software").value_or("");
      record.Encoding->Description = XmlElement::ChildText(encoding, "encoding-description").value_or("");
      // An encoding date that is no date keeps the zero date: nothing uses it.
      if (const std::optional<std::string> date = XmlElement::ChildText(encoding, "encoding-date")) {
        // Text that does not parse leaves the date at its initial value instead of failing the
        // import.
        if (const std::optional<DateTime> parsed = DateTime::Parse(*date)) record.Encoding->EncodingDate = *parsed;
      }
    }
    score.Identification = std::move(record);
  }
  // The part list is the one required piece of the header: work, title and identification may all
  // be absent, but without a part-list this call throws.
  ReadPartList(root, score);
}

// Copies the score-part entries in document order and sets up the lookup that the bodies use.
// There must be at least one entry, and each needs an id.
void MusicXmlReader::ReadPartList(const pugi::xml_node& root, ScoreBase& score) {
  const pugi::xml_node partList = root.child("part-list");
  if (!partList) throw ParserPartListMissingException();
  const std::vector<pugi::xml_node> scoreParts = XmlElement::Children(partList, "score-part");
  if (scoreParts.empty()) throw ParserScorePartsMissingException();
  score.PartList = PartList();
  for (const pugi::xml_node& element : scoreParts) {
    ScorePart scorePart;
    scorePart.Id = XmlElement::Attribute(element, "id");
    // The id must be present, since building partIds_ below dereferences it without a further
    // test.
    if (!scorePart.Id) throw ParserScorePartIdMissingException();
    scorePart.PartName = XmlElement::ChildText(element, "part-name");
    scorePart.PartAbbreviation = XmlElement::ChildText(element, "part-abbreviation");
    if (const pugi::xml_node midi = element.child("midi-instrument")) {
      scorePart.MidiInstrument = MidiInstrument();
      // The result is dropped on purpose: TryParseInt leaves the channel unchanged when the text
      // does not convert, so a bad channel does not stop the import. The program below is handled
      // alike.
      if (midi.child("midi-channel")) {
        (void)MusicXmlNumbers::TryParseInt(XmlElement::ChildText(midi, "midi-channel"),
                                           scorePart.MidiInstrument->MidiChannel);
      }
      if (midi.child("midi-program")) {
        (void)MusicXmlNumbers::TryParseInt(XmlElement::ChildText(midi, "midi-program"),
                                           scorePart.MidiInstrument->MidiProgram);
      }
    }
    score.PartList->ScoreParts.push_back(std::move(scorePart));
  }
  // The pointer refers into the score being read, so it holds just as long as that score lives and
  // its PartList is not replaced. It is taken after the list is complete.
  partList_ = &*score.PartList;
  partIds_.clear();
  for (const ScorePart& scorePart : partList_->ScoreParts) partIds_.insert(*scorePart.Id);
}

bool MusicXmlReader::IsPartListed(const std::string& id) const { return partIds_.contains(id); }

// Works in two passes. The first checks the ids of all parts and creates their records, so a
// mismatch with the part list is reported before any measure is read. The second fills the
// measures, using the same index for the XML part and its record.
void MusicXmlReader::ReadPartWiseBody(const pugi::xml_node& root, ScorePartWise& score) {
  const std::vector<pugi::xml_node> parts = XmlElement::Children(root, "part");
  if (parts.empty()) throw ParserPartwisePartsMissingException();
  // The numbers of parts must agree in addition to the ids, so a listed part without a body is
  // refused as well.
  if (parts.size() != partList_->ScoreParts.size()) throw ParserPartsDontMatchScorePartsInPartListException();
  for (const pugi::xml_node& part : parts) {
    const std::optional<std::string> id = XmlElement::Attribute(part, "id");
    if (!id) throw ParserPartwisePartIdMissingException();
    if (!IsPartListed(*id)) throw ParserPartsDontMatchScorePartsInPartListException();
    partId_ = *id;
    PartWisePart record;
    record.Id = *id;
    score.Parts.push_back(std::move(record));
  }
  for (size_t p = 0; p < parts.size(); ++p) {
    partId_ = score.Parts[p].Id;
    // Staves and measure index start afresh for each part, so that nothing of the previous part
    // carries over into the rules for a first measure.
    numberOfStaves_ = 0;
    const std::vector<pugi::xml_node> measures = XmlElement::Children(parts[p], "measure");
    if (measures.empty()) throw ParserPartwiseMeasuresMissingException(partId_);
    measureIndex_ = 0;
    for (const pugi::xml_node& measure : measures) {
      // The record is added first and filled in place. The reference stays valid because no other
      // measure is added to this part until ReadMeasureContent returns.
      MeasurePartWise& content = score.Parts[p].Measures.emplace_back();
      ReadMeasureContent(measure, content);
      // Advancing after the read keeps the index zero-based for the measure at hand.
      ++measureIndex_;
    }
  }
}

// Here measures are the outer level, and each must contain as many parts as the part list has. As
// in the part-wise body, the ids within a measure are checked before the content of its parts is
// read.
void MusicXmlReader::ReadTimeWiseBody(const pugi::xml_node& root, ScoreTimeWise& score) {
  const std::vector<pugi::xml_node> measures = XmlElement::Children(root, "measure");
  if (measures.empty()) throw ParserTimewiseMeasuresMissingException();
  // Set before the loop because the exceptions for lacking parts and ids already ask for the
  // measure number.
  measureIndex_ = 0;
  for (const pugi::xml_node& measure : measures) {
    const std::vector<pugi::xml_node> parts = XmlElement::Children(measure, "part");
    if (parts.empty()) throw ParserTimewisePartsMissingException(MeasureNumber());
    if (parts.size() != partList_->ScoreParts.size()) throw ParserPartsDontMatchScorePartsInPartListException();
    MeasureTimeWise record;
    for (const pugi::xml_node& part : parts) {
      const std::optional<std::string> id = XmlElement::Attribute(part, "id");
      if (!id) throw ParserTimewisePartIdMissingException(MeasureNumber());
      if (!IsPartListed(*id)) throw ParserPartsDontMatchScorePartsInPartListException();
      record.Parts.emplace_back().Id = *id;
    }
    for (size_t p = 0; p < parts.size(); ++p) {
      // Exceptions from the content name this part, so the id must be set before each read.
      partId_ = record.Parts[p].Id;
      ReadMeasureContent(parts[p], record.Parts[p]);
    }
    score.Measures.push_back(std::move(record));
    ++measureIndex_;
  }
}

// Fills one measure of one part; the node is a "measure" in the part-wise layout and a "part" in
// the time-wise one. Attributes, barlines and directions are gathered in passes of their own,
// while notes, backups, forwards and harmonies share one list in document order, since their
// sequence carries the timing.
void MusicXmlReader::ReadMeasureContent(const pugi::xml_node& measure, MeasureBase& content) {
  ReadAttributes(measure, content);
  ReadBarlines(measure, content);
  ReadDirections(measure, content);
  content.Sound = ReadSound(measure);

  // Counts notes alone, not the other elements. It starts at 0 and moves on after each note, so
  // the exceptions add 1 to give the note's place in the measure.
  noteIndex_ = 0;
  for (pugi::xml_node child = measure.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "note") {
      content.MeasureElements.emplace_back(ReadNote(child));
      ++noteIndex_;
    } else if (name == "backup" || name == "forward") {
      if (!child.child("duration")) {
        // An empty entry keeps the place of a backup or forward without duration. IsMeasureElement
        // counts such an element too, so leaving it out would shift later attributes entries.
        content.MeasureElements.emplace_back(std::monostate());
      } else if (name == "backup") {
        content.MeasureElements.emplace_back(Backup{IntOf(child, "duration")});
      } else {
        content.MeasureElements.emplace_back(Forward{IntOf(child, "duration")});
      }
    } else if (name == "harmony") {
      content.MeasureElements.emplace_back(ReadHarmony(child));
    }
  }
}

// Reads each attributes entry of the measure, not just the first, because key, time or clef can
// change between notes. Several elements are required in the first measure and optional later,
// where an absent one keeps the record's initial value.
void MusicXmlReader::ReadAttributes(const pugi::xml_node& measure, MeasureBase& content) {
  // A measure may go without attributes, even the first: the format's defaults hold until an
  // entry gives its own.
  if (!measure.child("attributes")) {
    content.Attributes = std::nullopt;
    return;
  }
  content.Attributes.emplace();
  int elementsBefore = 0;
  for (pugi::xml_node entry = measure.first_child(); entry; entry = entry.next_sibling()) {
    // The count runs over all children in document order: for note, note, attributes, note the
    // entry gets 2, meaning it takes effect after two elements.
    if (IsMeasureElement(entry)) ++elementsBefore;
    if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "attributes") continue;
    MeasureAttributes attributes;
    attributes.ElementsBefore = elementsBefore;
    if (entry.child("divisions")) attributes.Divisions = IntOf(entry, "divisions");

    if (const pugi::xml_node key = entry.child("key")) {
      attributes.Key = Key();
      if (key.child("fifths")) attributes.Key->Fifths = IntOf(key, "fifths");
      if (key.child("mode")) attributes.Key->Mode = XmlElement::Trim(XmlElement::ChildText(key, "mode").value_or(""));
    }

    if (const pugi::xml_node time = entry.child("time")) {
      attributes.Time = Time();
      // ParseBeats is used because beats may be a sum such as "3+2"; the beat type below must be
      // one whole number.
      if (time.child("beats")) {
        attributes.Time->Beats = MusicXmlNumbers::ParseBeats(XmlElement::ChildText(time, "beats"));
      } else if (InFirstMeasure()) {
        throw ParserTimeSignatureNBeatsMissingException(partId_, MeasureNumber());
      }
      if (time.child("beat-type")) {
        attributes.Time->BeatType = IntOf(time, "beat-type");
      } else if (InFirstMeasure()) {
        throw ParserTimeSignatureBeatTypeMissingException(partId_, MeasureNumber());
      }
      attributes.Time->Symbol = SymbolOf(XmlElement::Attribute(time, "symbol"));
    }

    // Staves are read in the first measure only. There an entry without "staves" sets both the
    // record and numberOfStaves_ to 0; in later measures neither is touched.
    if (InFirstMeasure()) {
      attributes.NStaves = entry.child("staves") ? IntOf(entry, "staves") : 0;
      numberOfStaves_ = attributes.NStaves;
    }

    const std::vector<pugi::xml_node> clefs = XmlElement::Children(entry, "clef");
    // The list is created even when the entry has no clef, so an entry has a list that may be
    // empty.
    attributes.Clefs.emplace();
    for (const pugi::xml_node& element : clefs) {
      Clef clef;
      if (element.child("sign")) {
        // The sign is trimmed because GetClefFromXmlClefNode compares it exactly. It must be read
        // before the line, whose check depends on it.
        clef.Sign = XmlElement::Trim(XmlElement::ChildText(element, "sign").value_or(""));
      } else if (InFirstMeasure()) {
        throw ParserClefSignMissingException(partId_, MeasureNumber());
      }
      if (element.child("line")) {
        clef.Line = IntOf(element, "line");
      } else if (InFirstMeasure() && clef.Sign != "percussion") {
        throw ParserClefLineMissingException(partId_, MeasureNumber());
      }
      if (element.child("clef-octave-change")) clef.OctaveChange = IntOf(element, "clef-octave-change");
      // Without a number attribute the clef keeps the record's initial number.
      if (const std::optional<std::string> number = XmlElement::Attribute(element, "number")) {
        clef.Number = MusicXmlNumbers::ParseInt(number, "clef number");
      }
      attributes.Clefs->push_back(std::move(clef));
    }

    if (const pugi::xml_node style = entry.child("measure-style")) {
      attributes.Style = MeasureStyle();
      if (style.child("multiple-rest")) attributes.Style->MultipleRest = IntOf(style, "multiple-rest");
    }
    content.Attributes->push_back(std::move(attributes));
  }
}

void MusicXmlReader::ReadBarlines(const pugi::xml_node& measure, MeasureBase& content) {
  const std::vector<pugi::xml_node> barlines = XmlElement::Children(measure, "barline");
  // Without a barline the optional stays empty, so a list that exists has at least one entry.
  // ReadDirections follows the same rule.
  if (barlines.empty()) return;
  content.Barlines.emplace();
  for (const pugi::xml_node& element : barlines) {
    Barline barline;
    if (element.child("bar-style")) barline.BarStyle = XmlElement::ChildText(element, "bar-style");
    if (const pugi::xml_node ending = element.child("ending")) {
      barline.Ending = BarlineEnding();
      // EndingNumber runs only when the attribute exists. An ending whose number is blank gets 0,
      // while one without the attribute keeps the initial value.
      if (const std::optional<std::string> number = XmlElement::Attribute(ending, "number")) {
        barline.Ending->Number = EndingNumber(*number);
      }
      barline.Ending->Type = TypeAttribute(ending);
    }
    if (const pugi::xml_node repeat = element.child("repeat")) {
      barline.Repeat = BarlineRepeat();
      barline.Repeat->Direction = XmlElement::TrimOptional(XmlElement::Attribute(repeat, "direction"));
    }
    content.Barlines->push_back(std::move(barline));
  }
}

// Each direction gives a record, even one with neither sound nor metronome, so the list matches
// the direction elements one to one.
void MusicXmlReader::ReadDirections(const pugi::xml_node& measure, MeasureBase& content) {
  const std::vector<pugi::xml_node> directions = XmlElement::Children(measure, "direction");
  if (directions.empty()) return;
  content.Directions.emplace();
  for (const pugi::xml_node& element : directions) {
    MeasureDirection direction;
    direction.Sound = ReadSound(element);
    // The first direction-type and the first metronome in it are the ones read.
    if (const pugi::xml_node directionType = element.child("direction-type")) {
      direction.DirectionType = MeasureDirectionType();
      if (const pugi::xml_node metronome = directionType.child("metronome")) {
        direction.DirectionType->Metronome = Metronome();
        // The beat unit is trimmed here because the length table matches names exactly. The
        // per-minute text stays as written, since ParsePerMinute copes with blanks and other
        // characters itself.
        direction.DirectionType->Metronome->BeatUnit = XmlElement::TrimOptional(XmlElement::ChildText(metronome, "beat-unit"));
        direction.DirectionType->Metronome->PerMinute = XmlElement::ChildText(metronome, "per-minute");
      }
    }
    content.Directions->push_back(std::move(direction));
  }
}

// Walks the children once and takes them in whatever order they come. The three flags remember
// what was present, and the checks that need them wait until the end, because grace or rest may
// follow other children.
Note MusicXmlReader::ReadNote(const pugi::xml_node& element) {
  Note note;
  bool hasDuration = false;
  bool hasType = false;
  bool hasPitch = false;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "chord") {
      note.IsChordTone = true;
    } else if (name == "pitch") {
      ReadPitch(child, note);
      hasPitch = true;
    } else if (name == "unpitched") {
      // The display position serves as the pitch. Step and octave are both optional here, unlike
      // in ReadPitch, and setting the flag keeps the fallback pitch below from replacing what was
      // read.
      note.Pitch = Pitch();
      if (child.child("display-step")) {
        note.Pitch->Step = XmlElement::Trim(XmlElement::ChildText(child, "display-step").value_or(""));
      }
      if (child.child("display-octave")) note.Pitch->Octave = IntOf(child, "display-octave");
      hasPitch = true;
    } else if (name == "rest") {
      note.IsRest = true;
    } else if (name == "grace") {
      note.IsGrace = true;
    } else if (name == "duration") {
      note.Duration = IntOfText(child);
      hasDuration = true;
    } else if (name == "type") {
      note.Type = XmlElement::Trim(XmlElement::Text(child).value_or(""));
      hasType = true;
    } else if (name == "dot") {
      // Each dot element adds one, so a doubly dotted note ends with 2.
      ++note.NDots;
    } else if (name == "accidental") {
      note.Accidental = XmlElement::Text(child);
    } else if (name == "time-modification") {
      TimeModification modification;
      if (child.child("actual-notes")) modification.ActualNotes = IntOf(child, "actual-notes");
      if (child.child("normal-notes")) modification.NormalNotes = IntOf(child, "normal-notes");
      modification.NormalType = XmlElement::ChildText(child, "normal-type");
      note.TimeModification = std::move(modification);
    } else if (name == "stem") {
      note.Stem = XmlElement::Text(child);
    } else if (name == "staff") {
      note.Staff = IntOfText(child);
    } else if (name == "voice") {
      note.Voice = IntOfText(child);
    } else if (name == "tie") {
      Tie tie;
      tie.Type = TypeAttribute(child);
      // A tie must say whether it starts or stops, so one without a type is refused. The slur and
      // tied marks below may lack their type.
      if (!tie.Type) throw MusicXmlFormatException("a tie without type");
      // A note in the middle of a tied chain carries two ties, a stop and a start, so they go into
      // a list that is created with the first one.
      if (!note.Ties) note.Ties.emplace();
      note.Ties->push_back(std::move(tie));
    } else if (name == "notations") {
      // Each notations element builds a fresh record that replaces an earlier one, and within it a
      // later slur, tied or tuplet replaces one of the same kind.
      Notations notations;
      for (pugi::xml_node notation = child.first_child(); notation; notation = notation.next_sibling()) {
        const std::string_view kind = notation.name();
        if (kind == "slur") {
          notations.Slur = Slur{TypeAttribute(notation)};
        } else if (kind == "tied") {
          notations.Tied = Tied{TypeAttribute(notation)};
        } else if (kind == "tuplet") {
          Tuplet tuplet;
          tuplet.Type = TypeAttribute(notation);
          if (notation.attribute("number")) {
            tuplet.Number = MusicXmlNumbers::ParseInt(XmlElement::Attribute(notation, "number"), "tuplet number");
          }
          tuplet.Placement = XmlElement::Attribute(notation, "placement");
          // An absent bracket attribute compares unequal to "yes", so the tuplet then has no
          // bracket.
          tuplet.HasBracket = XmlElement::Attribute(notation, "bracket") == "yes";
          notations.Tuplet = std::move(tuplet);
        }
      }
      note.Notations = std::move(notations);
    }
  }
  // A note needs a duration, a type or the grace mark; any one of them is enough. A note with a
  // type and no duration is therefore accepted.
  if (!hasDuration && !hasType && !note.IsGrace) throw ParserNoteDurationMissingException(partId_, MeasureNumber(), noteIndex_ + 1);
  // A sounding note without pitch or unpitched gets a fixed pitch on C, so later steps find one; a
  // rest is left as it was read.
  if (!note.IsRest && !hasPitch) {
    note.Pitch = Pitch{std::string("C"), 0, 4};
  }
  return note;
}

// Collects into a local record and hands it to the note only after both checks, so a throw leaves
// the note's pitch untouched. Step and octave must be present; an absent alter keeps the initial
// value.
void MusicXmlReader::ReadPitch(const pugi::xml_node& element, Note& note) {
  Pitch pitch;
  bool hasStep = false;
  bool hasOctave = false;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    if (name == "step") {
      pitch.Step = XmlElement::Trim(XmlElement::Text(child).value_or(""));
      hasStep = true;
    } else if (name == "alter") {
      pitch.Alter = IntOfText(child);
    } else if (name == "octave") {
      pitch.Octave = IntOfText(child);
      hasOctave = true;
    }
  }
  if (!hasStep) throw ParserNotePitchStepMissingException(partId_, MeasureNumber(), noteIndex_ + 1);
  if (!hasOctave) throw ParserNotePitchOctaveMissingException(partId_, MeasureNumber(), noteIndex_ + 1);
  note.Pitch = std::move(pitch);
}

Harmony MusicXmlReader::ReadHarmony(const pugi::xml_node& element) {
  Harmony harmony;
  if (element.child("kind")) harmony.Kind = XmlElement::ChildText(element, "kind");
  // Shared by root and bass, whose step and alter differ just in their element names. Both records
  // are passed as Semitone and filled in place.
  auto readSemitone = [](const pugi::xml_node& parent, const char* stepName, const char* alterName, Semitone& tone) {
    const std::optional<std::string> step = XmlElement::ChildText(parent, stepName);
    // Only the first character is kept as the step; empty text leaves the record's initial step.
    if (step && !step->empty()) tone.Step = step->front();
    if (parent.child(alterName)) tone.Alter = IntOf(parent, alterName);
  };
  if (const pugi::xml_node root = element.child("root")) {
    // The record must exist before the call, because the lambda writes through a reference into
    // the optional.
    harmony.Root = HarmonyRoot();
    readSemitone(root, "root-step", "root-alter", *harmony.Root);
  }
  if (const pugi::xml_node bass = element.child("bass")) {
    harmony.Bass = HarmonyBass();
    readSemitone(bass, "bass-step", "bass-alter", *harmony.Bass);
  }
  const std::vector<pugi::xml_node> degrees = XmlElement::Children(element, "degree");
  if (!degrees.empty()) {
    // The list is created only when there is a degree, so an absent list means a chord without
    // alterations.
    harmony.Degrees.emplace();
    for (const pugi::xml_node& degree : degrees) {
      HarmonyDegree record;
      // Value and alter go through IntOf without a test for the child; where there is no text they
      // become 0, and text that is no whole number throws.
      record.Value = IntOf(degree, "degree-value");
      record.Alter = IntOf(degree, "degree-alter");
      record.Type = XmlElement::ChildText(degree, "degree-type");
      harmony.Degrees->push_back(std::move(record));
    }
  }
  return harmony;
}

}  // namespace melodeck::MusicXml
