/*
 * Feeds small score texts to MusicXmlParser::GetScore and compares the resulting domain objects,
 * or the exception, with what is expected. The helpers at the top turn a text into a part-wise
 * score, a measure, a note or an error message, and the tests build on them in that order. They
 * hand out references into the score, so a test has to keep the score alive while it reads them.
 * Text that cannot be read as XML or converted to a number ends in MusicXmlFormatException, while
 * a missing or mismatched piece of the score ends in MusicXMLParserException with a message that
 * names the place. A few tests call the number parsing and the inner text function directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "io/musicxml/domain/ScoreTimeWise.h"
#include "io/musicxml/parser/MusicXMLParserException.h"
#include "io/musicxml/parser/MusicXmlNumbers.h"
#include "io/musicxml/MusicXmlFixtures.h"
#include "io/support/IoTestSupport.h"

using namespace melodeck;
using namespace melodeck::MusicXml;
using namespace io_test;

namespace {

class MusicXmlParserTest : public ::testing::Test {
 protected:
  // Runs before every test of the fixture, because the error messages are compared word for word
  // and so depend on the chosen language.
  void SetUp() override { UseEnglish(); }
};

// Narrows the base pointer that GetScore returns. Ownership moves only after the cast has
// succeeded: on a wrong type the original pointer still owns the score and frees it while the
// exception leaves, and releasing earlier would leak it. The exception fails the calling test.
std::unique_ptr<Domain::ScorePartWise> ReadPartWise(const std::string& text) {
  auto score = MusicXmlParser::GetScore(text);
  auto* partWise = dynamic_cast<Domain::ScorePartWise*>(score.get());
  if (!partWise) throw std::runtime_error("not part-wise");
  score.release();
  return std::unique_ptr<Domain::ScorePartWise>(partWise);
}

// The reference points into the score, so bind the score to a variable before calling this. An
// empty part or measure list throws from at() instead of reading out of bounds.
const Domain::MeasurePartWise& FirstMeasureOf(const Domain::ScorePartWise& score) {
  return score.Parts.at(0).Measures.at(0);
}

// The index counts all measure elements, not only notes: a backup, forward or harmony before the
// note shifts it. If the element at that place is something else, std::get throws and the test
// fails.
const Domain::Note& NoteAt(const Domain::MeasureBase& measure, size_t index) {
  return std::get<Domain::Note>(measure.MeasureElements.at(index));
}

// Catches only the parser's own exception type, so an unrelated exception escapes and fails the
// test. The text is copied into the returned string before the exception object is destroyed.
std::string ParserError(const std::string& text) {
  try {
    (void)MusicXmlParser::GetScore(text);
  } catch (const MusicXMLParserException& e) {
    return e.what();
  }
  // A parse that succeeds returns this marker, which equals none of the expected messages, so a
  // check that no longer fires shows up as a mismatch.
  return "no parser exception";
}

// Names P1 and P2 for a body that carries only P1, which makes a part list with one entry too
// many.
const std::string kTwoPartList =
    "<part-list><score-part id=\"P1\"/><score-part id=\"P2\"/></part-list>";

// The time-wise layout turns the nesting around: measures stand on the outside and each holds its
// parts. The part list comes first, as in the part-wise texts.
std::string TimeWise(const std::string& measures) {
  return "<score-timewise>" + kPartList + measures + "</score-timewise>";
}

TEST_F(MusicXmlParserTest, EveryMissingPieceNamesItselfInEnglish) {
  // A complete clef goes into the two time signature cases, so that the missing beats or beat type
  // is the only thing left to complain about.
  const std::string clef = "<clef><sign>G</sign><line>2</line></clef>";
  struct Case {
    std::string text;
    const char* message;
  };
  // The order of the checks matters where an input has more than one gap. The first text lacks the
  // part list and also has a part without measures, and the part list has to be reported. Measures
  // and notes are counted from 1 in the messages, so the bad note after Quarter() is note 2. A
  // part id repeated within a time-wise measure counts as a mismatch with the part list, just as
  // an unknown id does.
  const Case cases[] = {
      {"<score-partwise><part id=\"P1\"/></score-partwise>", "The file has no part list. The import failed."},
      {PartWise(MeasureXml(kAttributes), "<part-list/>"), "The part list names no part. The import failed."},
      {PartWise(MeasureXml(kAttributes), "<part-list><score-part/></part-list>"),
       "A part in the part list has no id. The import failed."},
      {"<score-partwise>" + kPartList + "</score-partwise>", "The file holds no parts. The import failed."},
      {"<score-partwise>" + kPartList + "<part>" + MeasureXml(kAttributes) + "</part></score-partwise>",
       "A part of the file has no id. The import failed."},
      {PartWise(MeasureXml(kAttributes), kTwoPartList),
       "The parts of the file do not match its part list. The import failed."},
      {"<score-partwise>" + kPartList + "<part id=\"P9\">" + MeasureXml(kAttributes) + "</part></score-partwise>",
       "The parts of the file do not match its part list. The import failed."},
      {PartWise(""), "Part P1 has no measures. The import failed."},
      {TimeWise(""), "The file holds no measures. The import failed."},
      {TimeWise("<measure/>"), "Measure 1 holds no parts. The import failed."},
      {TimeWise("<measure><part id=\"P1\">" + kAttributes + "</part></measure><measure><part/></measure>"),
       "A part in measure 2 has no id. The import failed."},
      {TimeWise("<measure><part id=\"P1\">" + kAttributes + "</part><part id=\"P1\"/></measure>"),
       "The parts of the file do not match its part list. The import failed."},
      {OneMeasure("", "<attributes><divisions>1</divisions><time><beat-type>4</beat-type></time>" + clef +
                          "</attributes>"),
       "The time signature in measure 1 of part P1 has no number of beats. The import failed."},
      {OneMeasure("", "<attributes><divisions>1</divisions><time><beats>4</beats></time>" + clef + "</attributes>"),
       "The time signature in measure 1 of part P1 has no beat type. The import failed."},
      {OneMeasure("", "<attributes><divisions>1</divisions><clef><line>2</line></clef></attributes>"),
       "A clef in measure 1 of part P1 has no sign. The import failed."},
      {OneMeasure("", "<attributes><divisions>1</divisions><clef><sign>G</sign></clef></attributes>"),
       "A clef in measure 1 of part P1 has no staff line. The import failed."},
      {OneMeasure(Quarter() + "<note><rest/></note>"),
       "Note 2 in measure 1 of part P1 has neither a duration nor a type. The import failed."},
      {OneMeasure("<note><pitch><octave>4</octave></pitch><type>half</type></note>"),
       "The pitch of note 1 in measure 1 of part P1 has no step. The import failed."},
      {PartWise(MeasureXml(kAttributes) + MeasureXml(Quarter() + "<note><pitch><step>D</step></pitch><type>half</type></note>")),
       "The pitch of note 2 in measure 2 of part P1 has no octave. The import failed."},
  };
  // Comparing a std::string with the literal compares contents. The input is printed on failure
  // because the message alone would not tell which row broke.
  for (const Case& c : cases) EXPECT_EQ(ParserError(c.text), c.message) << c.text;
}

TEST_F(MusicXmlParserTest, FirstMeasureChecksDoNotApplyLater) {
  // Leaves out the beat type and the clef line, the same gaps that are errors in a first measure.
  // Here they have to pass.
  const std::string later = "<attributes><time><beats>3</beats></time><staves>2</staves><clef><sign>G</sign></clef>"
                            "</attributes>";
  const auto score = ReadPartWise(PartWise(MeasureXml(kAttributes) + MeasureXml(later)));
  const Domain::MeasureAttributes& attributes = score->Parts[0].Measures[1].Attributes->at(0);
  // A number missing from a later measure comes back as 0. It is neither reported nor filled in
  // from the first measure, so code that uses these entries has to treat 0 as not given.
  EXPECT_EQ(attributes.Divisions, 0);
  EXPECT_EQ(attributes.Time->Beats, 3);
  EXPECT_EQ(attributes.Time->BeatType, 0);
  EXPECT_EQ(attributes.NStaves, 0) << "staves count only in a first measure";
  EXPECT_EQ(attributes.Clefs->at(0).Line, 0);
  // Attributes are kept in their own list and take no place among the measure elements.
  EXPECT_FALSE(score->Parts[0].Measures[1].MeasureElements.size());
}

TEST_F(MusicXmlParserTest, AFirstMeasureMayGoWithoutAttributesDivisionsOrClef) {
  const auto bare = ReadPartWise(PartWise(MeasureXml(Quarter())));
  EXPECT_FALSE(FirstMeasureOf(*bare).Attributes);
  // Builds two attributes entries: the second argument lands ahead of the content, and the content
  // itself has a key change after its quarter note.
  const auto sparse = ReadPartWise(OneMeasure(Quarter() + "<attributes><key><fifths>1</fifths></key></attributes>",
                                              "<attributes><time><beats>3+2</beats><beat-type>8</beat-type></time>"
                                              "</attributes>"));
  const std::vector<Domain::MeasureAttributes>& entries = *FirstMeasureOf(*sparse).Attributes;
  // Stops the test when the count is wrong, since the lines below index into the vector.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Divisions, 0);
  // Once an attributes entry exists, its clef list exists too and is merely empty, whereas a
  // measure without any attributes has no list of entries at all.
  EXPECT_TRUE(entries[0].Clefs->empty());
  EXPECT_EQ(entries[0].Time->Beats, 5);
  EXPECT_EQ(entries[0].ElementsBefore, 0);
  EXPECT_EQ(entries[1].ElementsBefore, 1) << "the second entry stands after the first note";
}

TEST_F(MusicXmlParserTest, CompositeBeatsAreSummed) {
  // Blanks around a summand are allowed, so " 3 + 3 " gives 6, and a single number is a sum of one
  // term.
  const std::vector<std::pair<std::string, int>> sums = {{"3+2", 5}, {"2+2+3", 7}, {" 3 + 3 ", 6}, {"4", 4}};
  for (const auto& [beats, sum] : sums) {
    EXPECT_EQ(MusicXmlNumbers::ParseBeats(beats), sum) << beats;
  }
  // Every summand has to be a whole number: a plus at either end or two in a row leaves an empty
  // term, and a blank does not separate terms. 2147483647+1 has two valid terms, but their sum
  // exceeds a signed 32-bit integer, so it has to throw instead of wrapping to a negative number.
  for (const char* beats : {"3+", "+2", "3++2", "3+x", "3 2", "2147483647+1", "5/8"}) {
    EXPECT_THROW((void)MusicXmlNumbers::ParseBeats(std::string(beats)), MusicXmlFormatException) << beats;
  }
}

TEST_F(MusicXmlParserTest, AcceptsWhatTheConversionCanDoWithout) {
  // This clef has no staff line although it stands in a first measure. That passes for the
  // percussion sign, while the same gap under a G sign is an error.
  const std::string percussion =
      "<attributes><divisions>2</divisions><staves>2</staves><clef number=\"2\"><sign>percussion</sign></clef>"
      "</attributes>";
  // The first note has a type but no duration, and the second has neither a pitch nor a rest, yet
  // both are accepted.
  const std::string notes =
      "<note><grace/><pitch><step>E</step><octave>5</octave></pitch><type>eighth</type></note>"
      "<note><duration>2</duration><type>quarter</type></note>"
      "<note><unpitched><display-step>F</display-step><display-octave>3</display-octave></unpitched>"
      "<duration>2</duration><type>quarter</type></note>";
  const auto score = ReadPartWise(OneMeasure(notes, percussion));
  const Domain::MeasurePartWise& measure = FirstMeasureOf(*score);
  const Domain::MeasureAttributes& attributes = measure.Attributes->at(0);
  EXPECT_FALSE(attributes.Time) << "a first measure without time is accepted";
  EXPECT_EQ(attributes.NStaves, 2);
  EXPECT_EQ(attributes.Clefs->at(0).Number, 2);
  EXPECT_EQ(attributes.Clefs->at(0).Sign, "percussion");
  EXPECT_EQ(NoteAt(measure, 0).Duration, -1) << "a grace note keeps no duration";
  EXPECT_TRUE(NoteAt(measure, 0).IsGrace);
  EXPECT_FALSE(NoteAt(measure, 1).IsGrace);
  EXPECT_EQ(NoteAt(measure, 1).Pitch, (Domain::Pitch{"C", 0, 4})) << "a note without pitch is middle C";
  // The display step and octave of an unpitched note are stored as its ordinary pitch, with an
  // alteration of 0. The separate Unpitched member stays unset, so later code finds the position
  // in one place.
  EXPECT_EQ(NoteAt(measure, 2).Pitch, (Domain::Pitch{"F", 0, 3}));
  EXPECT_FALSE(NoteAt(measure, 2).Unpitched);
}

TEST_F(MusicXmlParserTest, ReadsTheNoteAsWritten) {
  const std::string note =
      "<note><chord/><pitch><step>F</step><alter>1</alter><octave>5</octave></pitch><duration>3</duration>"
      "<tie type=\"stop\"/><tie type=\"start\"/><voice>2</voice><type>eighth</type><dot/><dot/>"
      "<accidental>sharp</accidental><time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
      "<normal-type>eighth</normal-type></time-modification><stem>down</stem><staff>2</staff>"
      "<beam number=\"1\">begin</beam><notations><tied type=\"start\"/><slur type=\"start\" number=\"1\"/>"
      "<tuplet type=\"start\" number=\"1\" placement=\"above\" bracket=\"yes\"/></notations></note>";
  const auto score = ReadPartWise(OneMeasure(note));
  const Domain::Note& read = NoteAt(FirstMeasureOf(*score), 0);
  // Starts from a default note and sets just what the text above should produce. Comparing whole
  // notes also catches a compared field that the parser fills unexpectedly, which separate checks
  // would miss. When the parser learns to read a further element of this text, this note has to be
  // extended.
  Domain::Note expected;
  expected.IsChordTone = true;
  expected.Pitch = Domain::Pitch{"F", 1, 5};
  expected.Duration = 3;
  // Both ties are kept in document order, so a note that ends one tie and begins another has two
  // entries.
  expected.Ties = std::vector<Domain::Tie>{{"stop"}, {"start"}};
  expected.Voice = 2;
  expected.Type = "eighth";
  expected.NDots = 2;
  expected.Accidental = "sharp";
  expected.TimeModification = Domain::TimeModification{3, 2, "eighth"};
  expected.Stem = "down";
  expected.Staff = 2;
  // The slur precedes the tied element here because the members are listed in that order, not
  // because the text does so. The value "yes" of the bracket attribute becomes true.
  expected.Notations = Domain::Notations{Domain::Slur{"start"}, Domain::Tied{"start"},
                                         Domain::Tuplet{"start", 1, "above", true}};
  EXPECT_EQ(read, expected) << "beams are not read";
  EXPECT_EQ(read.IsDotted_Surrogate(), "");
  EXPECT_FALSE(read.IsRest_Surrogate());
}

TEST_F(MusicXmlParserTest, TokenValuesAreTrimmed) {
  // Places blanks and line breaks around values in element text as well as in attributes. An
  // untrimmed " start " would fail every later comparison with "start".
  const std::string note =
      "<note><pitch><step> D </step><octave>4</octave></pitch><duration>1</duration><tie type=\" start \"/>"
      "<type>\n  quarter\n</type><notations><slur type=\"stop \"/><tuplet type=\" stop\"/></notations></note>";
  const std::string attributes =
      "<attributes><divisions>1</divisions><key><fifths>1</fifths><mode> minor </mode></key>"
      "<clef><sign> F </sign><line>4</line></clef></attributes>";
  const std::string barline =
      "<barline><ending number=\"1\" type=\" stop\"/><repeat direction=\"backward \"/></barline>"
      "<direction><direction-type><metronome><beat-unit> half </beat-unit><per-minute>60</per-minute>"
      "</metronome></direction-type></direction>";
  const auto score = ReadPartWise(OneMeasure(barline + note, attributes));
  const Domain::MeasurePartWise& measure = FirstMeasureOf(*score);
  // Index 0 is the note even though a barline and a direction come before it in the text, because
  // those two go into lists of their own.
  const Domain::Note& read = NoteAt(measure, 0);
  EXPECT_EQ(read.Pitch->Step, "D");
  EXPECT_EQ(read.Type, "quarter");
  EXPECT_EQ(read.Ties->at(0).Type, "start");
  EXPECT_EQ(read.Notations->Slur->Type, "stop");
  EXPECT_EQ(read.Notations->Tuplet->Type, "stop");
  EXPECT_EQ(measure.Attributes->at(0).Key->Mode, "minor");
  EXPECT_EQ(measure.Attributes->at(0).Clefs->at(0).Sign, "F");
  EXPECT_EQ(measure.Barlines->at(0).Ending->Type, "stop");
  EXPECT_EQ(measure.Barlines->at(0).Repeat->Direction, "backward");
  EXPECT_EQ(measure.Directions->at(0).DirectionType->Metronome->BeatUnit, "half");
}

TEST_F(MusicXmlParserTest, ReadsHeaderAndPartList) {
  // The title tests single decoding: "&amp;lt;" becomes "&lt;" and has to stay that way, since a
  // second pass would turn it into "<". The numeric references 345 and 225 in the creator's name
  // have to arrive as the UTF-8 letters ř and á. The header brings its own part list because it
  // takes the place of the default one.
  const std::string header =
      "<work><work-title>  Sonata &amp;lt;1&gt;</work-title></work><movement-title>Allegro</movement-title>"
      "<identification><creator type=\"composer\">Dvo&#345;&#225;k</creator><rights>free</rights>"
      "<encoding><encoder>Ann</encoder><software>Ed</software><encoding-date>2024-05-17</encoding-date>"
      "<encoding-description>by hand</encoding-description></encoding></identification>"
      "<part-list><score-part id=\"P1\"><part-name>Violin &amp; Viola</part-name>"
      "<part-abbreviation>Vl.</part-abbreviation><midi-instrument id=\"P1-I1\"><midi-channel>2</midi-channel>"
      "<midi-program>forty</midi-program></midi-instrument></score-part></part-list>";
  const auto score = ReadPartWise(PartWise(MeasureXml(kAttributes), header));
  EXPECT_EQ(score->Work->WorkTitle, "Sonata &lt;1>") << "references are decoded once, leading blanks skipped";
  EXPECT_EQ(score->MovementTitle, "Allegro");
  const Domain::Identification& identification = *score->Identification;
  EXPECT_EQ(identification.Creator->Type, "composer");
  EXPECT_EQ(identification.Creator->Value, "Dvořák");
  EXPECT_EQ(identification.Rights, "free");
  EXPECT_EQ(identification.Encoding->Encoder, "Ann");
  EXPECT_EQ(identification.Encoding->Software, "Ed");
  EXPECT_EQ(identification.Encoding->Description, "by hand");
  EXPECT_EQ(identification.Encoding->EncodingDate_Surrogate(), "2024-05-17");
  const Domain::ScorePart& part = score->PartList->ScoreParts.at(0);
  EXPECT_EQ(part.PartName, "Violin & Viola");
  EXPECT_EQ(part.PartAbbreviation, "Vl.");
  // The channel converts and the program "forty" does not, yet the import goes on. For a pitch's
  // alteration or a duration, text that does not convert stops it.
  EXPECT_EQ(part.MidiInstrument->MidiChannel, 2);
  EXPECT_EQ(part.MidiInstrument->MidiProgram, 0) << "a program that does not convert is left as it was";
}

TEST_F(MusicXmlParserTest, HeaderDefaultsAndAbsences) {
  const auto bare = ReadPartWise(OneMeasure(""));
  EXPECT_FALSE(bare->Work) << "without work the document has none";
  EXPECT_EQ(bare->MovementTitle, "");
  EXPECT_FALSE(bare->Identification);
  EXPECT_FALSE(bare->PartList->ScoreParts[0].PartAbbreviation);

  // The creator holds only blanks and a child element, and the encoding date is not a date. Both
  // are tolerated, so bad header data does not stop the import.
  const std::string header =
      "<work/><identification><creator>  <b>x</b></creator><encoding><encoding-date>not a date</encoding-date>"
      "</encoding></identification>" + kPartList;
  const auto score = ReadPartWise(PartWise(MeasureXml(kAttributes), header));
  EXPECT_EQ(score->Work->WorkTitle, "") << "a work without title has an empty one";
  EXPECT_FALSE(score->Identification->Creator->Value) << "an element with child elements has no text";
  EXPECT_EQ(score->Identification->Encoding->EncodingDate_Surrogate(), "0001-01-01");
  EXPECT_FALSE(score->Identification->Encoding->Encoder);
}

TEST_F(MusicXmlParserTest, EncodingDatesThatAreNoDateKeepTheZeroDate) {
  struct Case {
    const char* text;
    const char* date;
  };
  // A time after the date is dropped, but it has to be valid: "2011-02-28T25:00" loses its good
  // date because there is no hour 25. Month and day need two digits, and the calendar is checked,
  // so 29 February passes in 2012 and fails in 2011.
  const Case cases[] = {
      {"2011-02-28", "2011-02-28"}, {" 2011-02-28T10:30:00Z ", "2011-02-28"}, {"2011-02-28 10:30", "2011-02-28"},
      {"2012-02-29", "2012-02-29"}, {"2011-02-29", "0001-01-01"},             {"2011-13-01", "0001-01-01"},
      {"2011-2-8", "0001-01-01"},   {"yesterday", "0001-01-01"},              {"2011-02-28T25:00", "0001-01-01"},
  };
  for (const Case& c : cases) {
    const std::string header = std::string("<identification><encoding><encoding-date>") + c.text +
                               "</encoding-date></encoding></identification>" + kPartList;
    const auto score = ReadPartWise(PartWise(MeasureXml(kAttributes), header));
    EXPECT_EQ(score->Identification->Encoding->EncodingDate_Surrogate(), c.date) << c.text;
  }
}

TEST_F(MusicXmlParserTest, BarlinesDirectionsAndSounds) {
  struct Ending {
    const char* number;
    int expected;
  };
  // Ending numbers are reduced to 1 or 2: "1" and the list "1, 2" give 1, while 2, 3 and 4 all
  // give 2. Code that needs the exact number of a third or fourth ending cannot get it from this
  // field.
  for (const Ending& e : {Ending{"1", 1}, Ending{"1, 2", 1}, Ending{"2", 2}, Ending{"3", 2}, Ending{"4", 2}}) {
    const std::string barline = std::string("<barline location=\"left\"><bar-style>heavy</bar-style><ending number=\"") +
                                e.number + "\" type=\"start\"/></barline>";
    const auto score = ReadPartWise(OneMeasure(barline));
    const Domain::Barline& read = FirstMeasureOf(*score).Barlines->at(0);
    EXPECT_EQ(read.Ending->Number, e.expected) << e.number;
    EXPECT_EQ(read.BarStyle, "heavy");
    EXPECT_FALSE(read.Location) << "the location is not read";
  }

  struct Tempo {
    const char* text;
    float tempo;
  };
  // A lone comma is the decimal sign, so "96,5" is 96.5 and "1,200" is 1.2. With a point after it,
  // the comma separates thousands, and "1,200.5" is 1200.5. The reverse order in "1.200,5" does
  // not convert and gives 0, as "fast" does. A trailing minus counts as a sign, so "72-" is -72.
  for (const Tempo& t : {Tempo{"96", 96}, Tempo{"96.5", 96.5f}, Tempo{"96,5", 96.5f}, Tempo{" 1.200,5 ", 0}, Tempo{" 1,200.5 ", 1200.5f},
                         Tempo{"1,200", 1.2f}, Tempo{"72-", -72}, Tempo{"fast", 0}}) {
    const auto score = ReadPartWise(OneMeasure(std::string("<sound tempo=\"") + t.text + "\"/>"));
    // A tempo that cannot be read still creates a sound with tempo 0. Only a sound element without
    // the tempo attribute leaves the member unset, as the dynamics case further down shows.
    ASSERT_TRUE(FirstMeasureOf(*score).Sound) << t.text;
    EXPECT_FLOAT_EQ(FirstMeasureOf(*score).Sound->tempo, t.tempo) << t.text;
  }
  const auto noTempo = ReadPartWise(OneMeasure("<sound dynamics=\"80\"/>"));
  EXPECT_FALSE(FirstMeasureOf(*noTempo).Sound);
  EXPECT_FALSE(FirstMeasureOf(*noTempo).Barlines);
  EXPECT_FALSE(FirstMeasureOf(*noTempo).Directions);

  const std::string directions =
      "<direction><direction-type><words>Allegro</words></direction-type>"
      "<direction-type><metronome><per-minute>90</per-minute></metronome></direction-type>"
      "<sound tempo=\"90\"/></direction><direction/>";
  const auto score = ReadPartWise(OneMeasure(directions));
  const auto& read = *FirstMeasureOf(*score).Directions;
  // The empty direction at the end counts as an entry too, so positions in this list match the
  // direction elements of the text.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_FALSE(read[0].DirectionType->Metronome) << "a metronome in a later direction-type is not seen";
  EXPECT_FLOAT_EQ(read[0].Sound->tempo, 90);
  EXPECT_FALSE(read[1].DirectionType);
}

TEST_F(MusicXmlParserTest, MeasureElementsKeepDocumentOrder) {
  const std::string content = Quarter() + "<backup><duration>1</duration></backup><forward/>" +
                              "<harmony><root><root-step>D</root-step><root-alter>1</root-alter></root>"
                              "<kind>minor-seventh</kind><bass><bass-step>A</bass-step></bass></harmony>" +
                              "<forward><duration>2</duration></forward>" + Quarter("E");
  const auto score = ReadPartWise(OneMeasure(content));
  const auto& elements = FirstMeasureOf(*score).MeasureElements;
  // The forward without a duration keeps its place as an empty variant. Dropping it would move the
  // harmony and the notes behind it to other indexes.
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<Domain::Note>(elements[0]));
  EXPECT_EQ(std::get<Domain::Backup>(elements[1]).Duration, 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(elements[2])) << "a forward without duration";
  // The text is put together from the parts of the harmony: root step D with alteration 1 gives
  // "D#", the kind minor-seventh gives "m7", and the bass step A gives "/A".
  EXPECT_EQ(std::get<Domain::Harmony>(elements[3]).ToString(), "D#m7/A");
  EXPECT_EQ(std::get<Domain::Forward>(elements[4]).Duration, 2);
  EXPECT_EQ(std::get<Domain::Note>(elements[5]).Pitch->Step, "E");
}

TEST_F(MusicXmlParserTest, TimeWiseReadsEveryMeasurePartByPart) {
  const std::string header = "<part-list><score-part id=\"A\"/><score-part id=\"B\"/></part-list>";
  // The first measure lists part B before part A, against the order of the part list, which is
  // allowed as long as the ids match. The parts of the second measure are empty, which is fine
  // there.
  const std::string text = "<score-timewise>" + header + "<measure number=\"1\"><part id=\"B\">" + kAttributes +
                           Quarter("G") + "</part><part id=\"A\">" + kAttributes + Quarter("A") +
                           "</part></measure><measure><part id=\"A\"/><part id=\"B\"/></measure></score-timewise>";
  const auto score = MusicXmlParser::GetScore(text);
  // The cast pointer does not own anything, so score has to stay in scope while timeWise is used.
  const auto* timeWise = dynamic_cast<const Domain::ScoreTimeWise*>(score.get());
  ASSERT_TRUE(timeWise);
  ASSERT_EQ(timeWise->Measures.size(), 2u);
  EXPECT_EQ(timeWise->Measures[0].Number, 0) << "measure numbers are not read";
  EXPECT_EQ(timeWise->Measures[0].Parts[0].Id, "B") << "the measure's own order";
  EXPECT_EQ(NoteAt(timeWise->Measures[0].Parts[0], 0).Pitch->Step, "G");
  EXPECT_FALSE(timeWise->Measures[1].Parts[1].Attributes);

  // The temporary score lives until the end of the full expression, and the pointer is only tested
  // for null within it. Storing that pointer for later would leave it dangling.
  EXPECT_TRUE(dynamic_cast<const Domain::ScoreTimeWise*>(
      MusicXmlParser::GetScore("<anything>" + kPartList + "<measure><part id=\"P1\">" + kAttributes +
                               "</part></measure></anything>")
          .get()))
      << "any root but score-partwise is read as time-wise";
}

TEST_F(MusicXmlParserTest, TextEncodingsReadTheSame) {
  const std::string utf8 = OneMeasure("", kAttributes);
  const auto expected = ReadPartWise(utf8);
  const std::string withTitle = PartWise(MeasureXml(kAttributes), "<work><work-title>Für Elise</work-title></work>" + kPartList);

  auto toUtf16 = [](const std::string& text, bool bigEndian) {
    // Begins with the byte order mark, FE FF for big-endian and FF FE for little-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t i = 0; i < text.size();) {
      // The fixtures hold only ASCII and Latin-1 letters written in two UTF-8 bytes.
      char16_t unit = static_cast<unsigned char>(text[i]);
      // Joins the five low bits of the first byte with the six low bits of the second. For ü the
      // bytes C3 BC give 3 and 3C, and 3 shifted left by six plus 3C is FC. Longer UTF-8 sequences
      // would come out wrong here.
      if (unit >= 0x80) {
        unit = static_cast<char16_t>(((unit & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        i += 2;
      } else {
        ++i;
      }
      const char hi = static_cast<char>(unit >> 8);
      const char lo = static_cast<char>(unit & 0xFF);
      // Builds the pair from a character list, which keeps zero bytes. ASCII letters have a zero
      // high byte, and a C string would end there.
      bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
  };
  for (const std::string& text : {"\xEF\xBB\xBF" + withTitle, toUtf16(withTitle, false), toUtf16(withTitle, true)}) {
    const auto score = ReadPartWise(text);
    EXPECT_EQ(score->Work->WorkTitle, "Für Elise");
    EXPECT_EQ(score->Parts, ReadPartWise(withTitle)->Parts);
  }
  EXPECT_EQ(expected->Parts.size(), 1u);
}

TEST_F(MusicXmlParserTest, NoDtdEntityIsExpanded) {
  // Declares one entity with a text of its own and one that names an external file, then uses both
  // in the title. The references have to remain as literal text, so that neither the declared text
  // nor any file content enters the score. The declaration, document type and comment ahead of the
  // root also have to be skipped when the root is looked up.
  const std::string text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [ <!ENTITY big \"BOOM\"> "
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\"> ]>\n<!-- a comment -->"
      "<score-partwise><work><work-title>&big;&ext;</work-title></work>" + kPartList + "<part id=\"P1\">" +
      MeasureXml(kAttributes) + "</part></score-partwise>";
  const auto score = ReadPartWise(text);
  EXPECT_EQ(score->Work->WorkTitle, "&big;&ext;");
}

TEST_F(MusicXmlParserTest, PlatformFailuresAreFormatExceptions) {
  // Covers broken XML first and then values that do not convert: a fractional alteration, a tie
  // without a type, an octave beyond 32 bits and an ending number with words in it. The duration
  // "1+1" fails because sums are allowed only for beats.
  const std::string cases[] = {
      "",
      "<score-partwise><part-list>",
      "just text",
      OneMeasure("<note><pitch><step>C</step><alter>0.5</alter><octave>4</octave></pitch><type>half</type></note>"),
      OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><type>half</type><tie/></note>"),
      OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1+1</duration></note>"),
      OneMeasure("<note><pitch><step>C</step><octave>99999999999</octave></pitch><type>half</type></note>"),
      PartWise(MeasureXml(kAttributes + "<barline><ending number=\"1 and 2\"/></barline>")),
  };
  for (const std::string& text : cases) {
    EXPECT_THROW((void)MusicXmlParser::GetScore(text), MusicXmlFormatException) << text;
  }
}

TEST_F(MusicXmlParserTest, IntegerConversions) {
  struct Case {
    std::optional<std::string> text;
    bool converts;
    int32_t value;
  };
  // Absent text converts to 0, but text that is present and empty does not. The limits are those
  // of a signed 32-bit integer, so 2147483648 is one too large. Digits outside ASCII are refused,
  // and so is a blank between sign and number.
  const Case cases[] = {
      {std::nullopt, true, 0}, {" 12 ", true, 12},           {"+7", true, 7},
      {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"1.0", false, 0},
      {"", false, 0},          {"- 1", false, 0},            {"٣", false, 0},
  };
  for (const Case& c : cases) {
    // 99 is a value that no row expects, so it proves that a failed conversion leaves the caller's
    // variable untouched. Callers can rely on this to keep a default.
    int32_t value = 99;
    EXPECT_EQ(MusicXmlNumbers::TryParseInt(c.text, value), c.converts) << c.text.value_or("(none)");
    EXPECT_EQ(value, c.converts ? c.value : 99);
    if (!c.converts) {
      // The throwing variant has to reject the same texts as the one that returns false.
      EXPECT_THROW((void)MusicXmlNumbers::ParseInt(c.text, "field"), MusicXmlFormatException);
    }
  }
}

TEST_F(MusicXmlParserTest, InnerTextOfChildTags) {
  // Nodes are only handles into the document, so it has to outlive the calls below.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string("<lyric><text>la</text><elision/><text> li</text><text/></lyric>"));
  // Each matching child adds its trimmed text and a line break, even when it is empty: "la", "li"
  // and nothing give three breaks. Children with another name, such as elision, add nothing.
  EXPECT_EQ(MusicXmlParser::GetInnerTextOfChildTag(document.first_child(), "text"), "la\nli\n\n");
  EXPECT_EQ(MusicXmlParser::GetInnerTextOfChildTag(document.first_child(), "none"), "");
}

}  // namespace
