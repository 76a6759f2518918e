/*
 * Checks the exact text written for a MusicXML document, down to tabs, line ends and the order of
 * elements. The tests start from one minimal valid document, change a few fields, and look for
 * pieces of the resulting text. They also fix what the writer leaves out without complaint and
 * what it refuses with an exception, and a change that moves a case from one group to the other
 * shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlWriter.h"

using namespace melodeck::MusicXml;
using namespace melodeck::MusicXml::Domain;

namespace {

// The smallest document the writer takes: one part of one measure.
ScorePartWise Document() {
  // The title, encoding, part list and both instruments are set because the writer throws without
  // them; the refusal test removes them one at a time.
  ScorePartWise score;
  score.Work = Work{std::string("Title")};
  score.Identification = Identification();
  score.Identification->Encoding = Encoding();
  score.Identification->Encoding->Software = "Melodeck";
  score.PartList = PartList();
  ScorePart part;
  part.Id = "P1";
  part.PartName = "Flute";
  part.ScoreInstrument = ScoreInstrument{"P1-I1", std::string()};
  part.MidiInstrument = MidiInstrument{"P1-I1", 1, 74};
  score.PartList->ScoreParts.push_back(part);
  PartWisePart& body = score.Parts.emplace_back();
  body.Id = "P1";
  // The number matters and not just the position, because staves are written for the measure
  // numbered 1.
  body.Measures.emplace_back().Number = 1;
  return score;
}

// A C in octave 4 with alter 0. The duration is written as given, whatever divisions the measure
// has.
Note Quarter() {
  Note note;
  note.Pitch = Pitch{"C", 0, 4};
  note.Duration = 960;
  note.Type = "quarter";
  return note;
}

bool Contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

TEST(MusicXmlWriterTest, HeaderAndPartList) {
  ScorePartWise score = Document();
  std::string text = MusicXmlWriter::GetXmlScore(score);
  EXPECT_TRUE(Contains(text, "\t\t<work-title>Title</work-title>\n"));
  EXPECT_FALSE(Contains(text, "<creator")) << "no creator, still the encoding";
  // The date was not set, so the default of the first day of year 1 is written and the element is
  // not dropped.
  EXPECT_TRUE(Contains(text, "\t\t<encoding>\n\t\t\t<software>Melodeck</software>\n\t\t\t<encoding-date>0001-01-01</encoding-date>\n"));
  EXPECT_TRUE(Contains(text, "\t\t\t\t<midi-channel>1</midi-channel>\n\t\t\t\t<midi-program>74</midi-program>\n"));

  // An empty text gives a self-closing element, while a missing title is refused. For the part
  // name, missing is allowed and gives the same empty element.
  score.Work->WorkTitle = "";
  score.Identification->Creator = Creator{"composer", "Ann"};
  score.PartList->ScoreParts[0].PartName = std::nullopt;
  score.PartList->ScoreParts[0].PartAbbreviation = "Fl.";
  text = MusicXmlWriter::GetXmlScore(score);
  EXPECT_TRUE(Contains(text, "\t\t<work-title />\n"));
  EXPECT_TRUE(Contains(text, "\t\t<creator type=\"composer\">Ann</creator>\n"));
  EXPECT_TRUE(Contains(text, "\t\t\t<part-name />\n\t\t\t<part-abbreviation>Fl.</part-abbreviation>\n"))
      << "a nameless part still names itself, and keeps its abbreviation";
  // The declaration has 38 characters and its line feed makes 39, so nothing, not even a byte
  // order mark, may come before it.
  EXPECT_EQ(text.substr(0, 39), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  EXPECT_TRUE(Contains(text, "\n<score-partwise version=\"3.0\">\n"));
  // "</part>", a line feed and "</score-partwise>" make 7 + 1 + 17 = 25 characters.
  EXPECT_EQ(text.substr(text.size() - 25), "</part>\n</score-partwise>") << "no line end after the last line";
  EXPECT_FALSE(Contains(text, "\r"));
}

// Fills in more than the writer puts out and checks what is left out: later attributes and
// direction entries, zero divisions, a zero octave change, the voice, the unpitched data and a
// second dot.
TEST(MusicXmlWriterTest, WritesOnlyWhatTheTablesSay) {
  ScorePartWise score = Document();
  MeasurePartWise& measure = score.Parts[0].Measures[0];
  MeasureAttributes first;
  first.NStaves = 2;
  Clef clef;
  clef.Sign = "G";
  clef.Line = 2;
  first.Clefs = std::vector<Clef>{clef};
  MeasureAttributes second;
  // Divisions are set only in the second entry. Were that entry written, a divisions line would
  // appear, as the first one has 0.
  second.Divisions = 5;
  measure.Attributes = std::vector<MeasureAttributes>{first, second};
  MeasureDirection direction;
  direction.DirectionType = MeasureDirectionType{Metronome{"quarter", "60"}};
  MeasureDirection another = direction;
  another.DirectionType->Metronome->PerMinute = "70";
  measure.Directions = std::vector<MeasureDirection>{direction, another};
  Note dotted = Quarter();
  dotted.NDots = 2;
  dotted.Voice = 1;
  dotted.Unpitched = Unpitched{"E", 4};
  measure.MeasureElements = {dotted, Backup{960}};
  MeasurePartWise& later = score.Parts[0].Measures.emplace_back();
  later.Number = 2;
  // Carries the same two staves again, so a second staves line would show that the writer ignores
  // the measure number.
  later.Attributes = std::vector<MeasureAttributes>{first};

  const std::string text = MusicXmlWriter::GetXmlScore(score);
  EXPECT_FALSE(Contains(text, "<divisions>")) << "divisions 0, and a second attributes entry, write nothing";
  EXPECT_TRUE(Contains(text, "\t\t\t\t<clef number=\"1\">\n\t\t\t\t\t<sign>G</sign>\n\t\t\t\t\t<line>2</line>\n\t\t\t\t</clef>\n"))
      << "an octave change of 0 writes no line";
  size_t staves = 0;
  // After the first hit the search takes a staves element with any count, starting one character
  // on so that the same hit is not found twice.
  for (size_t at = text.find("<staves>2</staves>"); at != std::string::npos; at = text.find("<staves>", at + 1)) ++staves;
  EXPECT_EQ(staves, 1u) << "staves only in the measure numbered 1";
  EXPECT_TRUE(Contains(text, "<per-minute>60</per-minute>"));
  EXPECT_FALSE(Contains(text, "<per-minute>70</per-minute>")) << "only the first direction";
  EXPECT_FALSE(Contains(text, "<sound")) << "a direction without sound";
  // Unlike the clef's octave change, a zero alter is not treated as absent.
  EXPECT_TRUE(Contains(text, "\t\t\t\t<alter>0</alter>\n")) << "an alter of 0 is written";
  size_t dots = 0;
  for (size_t at = text.find("<dot />"); at != std::string::npos; at = text.find("<dot />", at + 1)) ++dots;
  EXPECT_EQ(dots, 1u) << "two dots write one dot line";
  EXPECT_FALSE(Contains(text, "<voice>") || Contains(text, "<unpitched>"));
  EXPECT_TRUE(Contains(text, "\t\t\t<backup>\n\t\t\t\t<duration>960</duration>\n\t\t\t</backup>\n"));
}

// MusicXML prescribes the order of a note's children, and a reader that checks the schema rejects
// another one. The first note sets nearly all optional fields, and the expected text is one
// unbroken piece, so a line that is moved, added or missing makes it fail.
TEST(MusicXmlWriterTest, NoteLinesInOrder) {
  ScorePartWise score = Document();
  Note note = Quarter();
  note.IsChordTone = true;
  note.Pitch->Alter = 1;
  // Ties are written in list order, so a note in the middle of a tie gives its stop before its
  // start.
  note.Ties = std::vector<Tie>{{"stop"}, {"start"}};
  note.NDots = 1;
  note.Accidental = "sharp";
  note.TimeModification = TimeModification{3, 2, "quarter"};
  note.Stem = "down";
  note.Staff = 2;
  note.Beams = std::vector<Beam>{{1, "begin"}, {2, "forward hook"}};
  // The unset third value of the tuplet writes no attribute, and the true becomes bracket="yes".
  note.Notations = Notations{Slur{"stop"}, Tied{"continue"}, Tuplet{"start", 1, std::nullopt, true}};
  Note rest;
  // The bare rest shows the opposite case: with nothing else set, only the rest and its duration
  // are written, with no type, stem or staff.
  rest.IsRest = true;
  rest.Duration = 3840;
  score.Parts[0].Measures[0].MeasureElements = {note, rest};
  const std::string text = MusicXmlWriter::GetXmlScore(score);
  const std::string expected =
      "\t\t\t<note>\n\t\t\t\t<chord />\n\t\t\t\t<pitch>\n\t\t\t\t\t<step>C</step>\n\t\t\t\t\t<alter>1</alter>\n"
      "\t\t\t\t\t<octave>4</octave>\n\t\t\t\t</pitch>\n\t\t\t\t<duration>960</duration>\n"
      "\t\t\t\t<tie type=\"stop\" />\n\t\t\t\t<tie type=\"start\" />\n\t\t\t\t<type>quarter</type>\n\t\t\t\t<dot />\n"
      "\t\t\t\t<accidental>sharp</accidental>\n\t\t\t\t<time-modification>\n\t\t\t\t\t<actual-notes>3</actual-notes>\n"
      "\t\t\t\t\t<normal-notes>2</normal-notes>\n\t\t\t\t\t<normal-type>quarter</normal-type>\n"
      "\t\t\t\t</time-modification>\n\t\t\t\t<stem>down</stem>\n\t\t\t\t<staff>2</staff>\n"
      "\t\t\t\t<beam number=\"1\">begin</beam>\n\t\t\t\t<beam number=\"2\">forward hook</beam>\n\t\t\t\t<notations>\n"
      "\t\t\t\t\t<slur type=\"stop\" />\n\t\t\t\t\t<tied type=\"continue\" />\n"
      "\t\t\t\t\t<tuplet type=\"start\" number=\"1\" bracket=\"yes\" />\n\t\t\t\t</notations>\n\t\t\t</note>\n"
      "\t\t\t<note>\n\t\t\t\t<rest />\n\t\t\t\t<duration>3840</duration>\n\t\t\t</note>\n";
  EXPECT_TRUE(Contains(text, expected)) << text;
}

TEST(MusicXmlWriterTest, DocumentsTheWriterCannotWriteAreRefused) {
  // Spoils a fresh document on each call, so the cases do not affect one another. Only a
  // MusicXmlFormatException counts as a refusal; another exception leaves the lambda and fails the
  // test.
  auto refuses = [](const std::function<void(ScorePartWise&)>& spoil) {
    ScorePartWise score = Document();
    spoil(score);
    try {
      (void)MusicXmlWriter::GetXmlScore(score);
    } catch (const MusicXmlFormatException&) {
      return true;
    }
    return false;
  };
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Work = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Work->WorkTitle = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Identification = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Identification->Encoding = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.PartList = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.PartList->ScoreParts[0].ScoreInstrument = std::nullopt; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.PartList->ScoreParts[0].MidiInstrument = std::nullopt; }));
  // A direction without a type has nothing to write, so it is refused and not skipped.
  EXPECT_TRUE(refuses([](ScorePartWise& s) {
    s.Parts[0].Measures[0].Directions = std::vector<MeasureDirection>{MeasureDirection()};
  }));
  // A forward is refused for its kind, though its duration would be valid for a backup. A backup
  // of 0 and an element holding no value are refused as well.
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Parts[0].Measures[0].MeasureElements = {Forward{960}}; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Parts[0].Measures[0].MeasureElements = {Backup{0}}; }));
  EXPECT_TRUE(refuses([](ScorePartWise& s) { s.Parts[0].Measures[0].MeasureElements = {std::monostate()}; }));
  // The unchanged document must pass, which shows that the refusals above come from the spoiled
  // field.
  EXPECT_FALSE(refuses([](ScorePartWise&) {}));
}

// The text is the shortest decimal that stands for the same float, written without an exponent.
// 0.1f is stored as about 0.1000000015 but gives "0.1", and 1.5e-7f is spelled out with its
// leading zeros, since XML Schema decimals have no exponent form.
TEST(MusicXmlWriterTest, TempoTextsAreShortDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{120, "120"}, Case{92.5f, "92.5"}, Case{0.1f, "0.1"}, Case{1e-5f, "0.00001"},
                        Case{1.5e-7f, "0.00000015"}, Case{1e20f, "100000000000000000000"}, Case{-2.5f, "-2.5"},
                        Case{96.457f, "96.457"}}) {
    EXPECT_EQ(MusicXmlWriter::DecimalText(c.value), c.text);
  }
}

}  // namespace
