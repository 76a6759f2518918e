/*
 * Sends hand-made MusicXML texts through the parser and then the score importer, and compares the
 * resulting scores with expected values. Small builders put the texts together from attributes,
 * notes, rests and tempos. One helper joins both steps and checks the score's invariants, and
 * another reports whether a text is refused with an error that is no user message. Some tests call
 * the importer's static conversions directly, and others send the score on through export or
 * through saving and loading. The note builders write a duration of one whatever the type, so with
 * them the expected lengths follow from the type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "io/common/UnknownClefException.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlParser.h"
#include "io/musicxml/MusicXmlScoreImporter.h"
#include "io/musicxml/domain/ScorePartWise.h"
#include "io/musicxml/MusicXmlFixtures.h"
#include "score/ModelText.h"
#include "score/SaveLoad.h"
#include "score/ScoreFile.h"
#include "score/changes/NoteTooShortException.h"
#include "score/support/ScoreInvariants.h"
#include "io/support/IoTestSupport.h"
#include "io/support/XmlValidation.h"
#include "io/musicxml/MusicXmlRoundTrip.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace melodeck::MusicXml;
using namespace io_test;

namespace {

class MusicXmlImportTest : public ::testing::Test {
 protected:
  void SetUp() override { UseEnglish(); }
};

// An exception from the parser or the importer passes through and fails the calling test. The
// check is an EXPECT because the fatal ASSERT macros can only be used in functions that return
// void.
ScorePtr Import(const std::string& text) {
  ScorePtr score = MusicXmlScoreImporter::Import(*MusicXmlParser::GetScore(text));
  EXPECT_TRUE(score_test::ScoreIsValid(*score));
  return score;
}

// The staff index runs through the whole score and not through one part: with a part of one staff
// before a part of two, index 2 is the second staff of the second part. at() throws on a bad
// index. The reference is good only while the score is alive.
const Measure& MeasureOf(const Score& score, size_t staff, size_t measure) {
  return *score.AllStaves.at(staff)->Measures.at(measure);
}

// `more` goes between the divisions and the time, and `clef` may hold several clef elements, one
// for each staff. Divisions are fixed at 1, so a duration counts quarter notes.
std::string Attributes(const std::string& time, const std::string& more = "",
                       const std::string& clef = "<clef><sign>G</sign><line>2</line></clef>") {
  return "<attributes><divisions>1</divisions>" + more + time + clef + "</attributes>";
}

std::string Time(int beats, int beatType) {
  return "<time><beats>" + std::to_string(beats) + "</beats><beat-type>" + std::to_string(beatType) +
         "</beat-type></time>";
}

// `before` goes ahead of the pitch, where the chord element belongs, and `extra` follows the type,
// for dots, ties, ratios, staff numbers and notations. The duration is 1 for every type, so a half
// note contradicts its duration at one division to the quarter; the tests expect the type to win.
std::string NoteOf(const std::string& type, const std::string& step = "C", const std::string& extra = "",
                   const std::string& before = "") {
  return "<note>" + before + "<pitch><step>" + step + "</step><octave>4</octave></pitch><duration>1</duration>" +
         "<type>" + type + "</type>" + extra + "</note>";
}

// An empty type leaves the type element out. The tests expect such a rest to fill its measure
// whatever its duration says: 3 quarters in 3/4 and 4 in 4/4.
std::string Rest(const std::string& type, const std::string& extra = "") {
  return "<note><rest/><duration>1</duration>" + (type.empty() ? "" : "<type>" + type + "</type>") + extra + "</note>";
}

std::string Tempo(const std::string& beatUnit, const std::string& perMinute) {
  return "<direction><direction-type><metronome><beat-unit>" + beatUnit + "</beat-unit><per-minute>" + perMinute +
         "</per-minute></metronome></direction-type></direction>";
}

// Values of the entries of one measure.
std::vector<float> ValuesOf(const Measure& measure) {
  std::vector<float> values;
  for (const NotePtr& note : measure.Notes) values.push_back(note->Length.Value);
  return values;
}

// What the import flow shows as an unknown error: any failure that is no user message.
bool FailsAsUnknownError(const std::string& text) {
  // The clef exception has a handler of its own, ahead of the general one, because its message is
  // meant for the user. False also stands for an import that went through, so a caller that
  // expects false cannot tell the two apart.
  try {
    (void)MusicXmlScoreImporter::Import(*MusicXmlParser::GetScore(text));
  } catch (const UnknownClefException&) {
    return false;
  } catch (const std::exception&) {
    return true;
  }
  return false;
}

// The same four measure contents are nested once by part and once by measure, so a difference
// between the two scores must come from how the layouts are read.
TEST_F(MusicXmlImportTest, PartWiseAndTimeWiseGiveTheSameScore) {
  const std::string header =
      "<work><work-title>Duo</work-title></work><part-list><score-part id=\"A\"><part-name>Flute</part-name>"
      "<midi-instrument id=\"A1\"><midi-channel>1</midi-channel><midi-program>74</midi-program></midi-instrument>"
      "</score-part><score-part id=\"B\"><part-name>Piano</part-name><part-abbreviation>Pno.</part-abbreviation>"
      "</score-part></part-list>";
  const std::string a1 = Attributes(Time(3, 4)) + NoteOf("half", "E") + NoteOf("quarter", "F");
  const std::string a2 = NoteOf("half", "G", "", "") + "<sound tempo=\"80\"/>";
  // Only staff 2 gets a note in the piano's first measure, so staff 1 has to be filled by the
  // import. The clefs carry staff numbers, which is how the F clef reaches the second staff alone.
  const std::string b1 = Attributes(Time(3, 4), "<staves>2</staves>",
                                    "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                    "<clef number=\"2\"><sign>F</sign><line>4</line></clef>") +
                         NoteOf("half", "C", "<staff>2</staff>");
  const std::string b2 = Rest("", "<staff>1</staff>");
  const std::string partWise = "<score-partwise>" + header + "<part id=\"A\"><measure>" + a1 + "</measure><measure>" +
                               a2 + "</measure></part><part id=\"B\"><measure>" + b1 + "</measure><measure>" + b2 +
                               "</measure></part></score-partwise>";
  const std::string timeWise = "<score-timewise>" + header + "<measure><part id=\"A\">" + a1 + "</part><part id=\"B\">" +
                               b1 + "</part></measure><measure><part id=\"A\">" + a2 + "</part><part id=\"B\">" + b2 +
                               "</part></measure></score-timewise>";
  const ScorePtr fromParts = Import(partWise);
  const ScorePtr fromTime = Import(timeWise);
  EXPECT_TRUE(ScoresEqual(*fromParts, *fromTime));

  ASSERT_EQ(fromParts->Parts.size(), 2u);
  EXPECT_EQ(fromParts->Title, "Duo");
  EXPECT_EQ(fromParts->Parts[0]->Name, "Flute");
  EXPECT_EQ(fromParts->Parts[0]->Instrument, PartInstrumentType::Flute);
  EXPECT_FALSE(fromParts->Parts[0]->AbbreviatedName);
  EXPECT_EQ(fromParts->Parts[1]->AbbreviatedName, "Pno.");
  EXPECT_EQ(fromParts->Parts[1]->Staves.size(), 2u);
  EXPECT_EQ(MeasureOf(*fromParts, 2, 0).Clef.ClefType, ClefType::Bass);
  // Index 2 is the piano's second staff: the flute's staff is 0, and the piano's are 1 and 2.
  EXPECT_EQ(MeasureOf(*fromParts, 2, 0).Notes[0]->Pitch, Pitch(4, 0, 0)) << "staff 2 takes the note";
  EXPECT_EQ(ValuesOf(MeasureOf(*fromParts, 1, 0)), std::vector<float>{3}) << "an empty staff gets a measure rest";
  // The filling rest is 3 quarters long and is held as one dotted half, not as a half and a
  // quarter.
  EXPECT_EQ(MeasureOf(*fromParts, 1, 0).Notes[0]->Length.Type, LengthType::Half);
  EXPECT_TRUE(MeasureOf(*fromParts, 1, 0).Notes[0]->Length.IsDotted);
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(MeasureOf(*fromParts, s, 0).Bpm, 100) << "no tempo before the first one";
    // The sound element stands in the flute's second measure only, yet the piano's staves have to
    // show 80 there too.
    EXPECT_EQ(MeasureOf(*fromParts, s, 1).Bpm, 80) << "every staff takes the tempo of the first part";
    EXPECT_EQ(MeasureOf(*fromParts, s, 1).TimeSignature, TimeSignature(3, 4));
  }
}

TEST_F(MusicXmlImportTest, ChordsTiesAndSlurs) {
  const std::string notes =
      NoteOf("half", "E", "<notations><slur type=\"start\"/></notations>") +
      NoteOf("half", "G", "<notations><slur type=\"start\"/></notations>", "<chord/>") +
      NoteOf("half", "C", "", "<chord/>") +
      NoteOf("quarter", "D", "<tie type=\"start\"/><notations><slur type=\"stop\"/></notations>") +
      NoteOf("quarter", "D", "<tie type=\"stop\"/>");
  // Five note elements become three entries, because the two with a chord element join the half
  // note before them. The entries last 2 + 1 + 1 quarters and fill 4/4, so no rest is added and
  // the count is exact.
  const ScorePtr score = Import(OneMeasure(notes, Attributes(Time(4, 4))));
  const Measure& measure = MeasureOf(*score, 0, 0);
  ASSERT_EQ(measure.Count(), 3);
  const Note& chord = *measure.Notes[0];
  ASSERT_TRUE(chord.IsChord());
  // A chord has no pitch of its own; its tones hold the pitches. They are sorted from high to low
  // whatever the order in the file, so E, G, C is stored as G, E, C.
  EXPECT_FALSE(chord.Pitch);
  EXPECT_EQ(*chord.ChordNotes[0]->Pitch, Pitch(4, 4, 0)) << "highest first";
  EXPECT_EQ(*chord.ChordNotes[1]->Pitch, Pitch(4, 2, 0));
  EXPECT_EQ(*chord.ChordNotes[2]->Pitch, Pitch(4, 0, 0));
  EXPECT_TRUE(chord.IsStartOfSlur) << "a slur on the second tone starts on the chord";
  // The slur flag belongs to the chord as a whole. Both E and G start a slur in the text, and
  // still no tone may carry the flag.
  for (const NotePtr& sub : chord.ChordNotes) EXPECT_FALSE(sub->IsStartOfSlur);
  EXPECT_TRUE(measure.Notes[1]->IsStartOfTie);
  EXPECT_TRUE(measure.Notes[1]->IsEndOfSlur);
  EXPECT_TRUE(measure.Notes[2]->IsEndOfTie);
}

// The first tone of a chord sets the length for all the others. The quarter C keeps 1 although it
// is joined by a half and by a dotted triplet eighth, and the half D keeps 2 although a whole note
// joins it.
TEST_F(MusicXmlImportTest, ChordTonesOfOtherLengthsTakeTheChordsLength) {
  const std::string triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                              "</time-modification>";
  const std::string notes = NoteOf("quarter", "C") + NoteOf("half", "E", "", "<chord/>") +
                            NoteOf("eighth", "G", "<dot/>" + triplet, "<chord/>") + NoteOf("half", "D") +
                            NoteOf("whole", "F", "", "<chord/>");
  const ScorePtr score = Import(OneMeasure(notes, Attributes(Time(4, 4))));
  const Measure& measure = MeasureOf(*score, 0, 0);
  // The two chords take 1 + 2 = 3 of the 4 quarters, and the import may close the measure with
  // further entries, so the count is only bounded from below.
  ASSERT_GE(measure.Count(), 2);
  for (int n = 0; n < 2; ++n) {
    const Note& chord = *measure.Notes[static_cast<size_t>(n)];
    ASSERT_TRUE(chord.IsChord()) << n;
    for (const NotePtr& tone : chord.ChordNotes) EXPECT_EQ(tone->Length, chord.Length) << n;
  }
  EXPECT_EQ(measure.Notes[0]->Length, Length(1.0f));
  EXPECT_EQ(measure.Notes[1]->Length, Length(2.0f));
}

TEST_F(MusicXmlImportTest, LengthsFromTypesDotsAndRatios) {
  const std::string triplet = "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                              "</time-modification>";
  struct Case {
    std::string time;
    std::string notes;
    std::vector<float> values;
  };
  // Values are in quarters. A triplet eighth is 0.5 * 2/3 = 1/3; three of them make 1, and the
  // open 3 come back as entries of 1 and 2. A quarter with two dots is 1 + 0.5 + 0.25 and is split
  // into those pieces; with the dotted quarter before it that makes 3.25, and 0.25 and 0.5 close
  // the measure. A quarter after a whole note finds no room in 4/4 and is dropped. A 1/64 measure
  // lasts 1/16 quarter, which one 128th and two 256ths fill exactly.
  const std::vector<Case> cases = {
      {Time(4, 4), NoteOf("eighth", "C", triplet) + NoteOf("eighth", "D", triplet) + NoteOf("eighth", "E", triplet),
       {1.0f / 3, 1.0f / 3, 1.0f / 3, 1, 2}},
      {Time(4, 4), NoteOf("quarter", "C", "<dot/>") + NoteOf("quarter", "D", "<dot/><dot/>"),
       {1.5f, 1, 0.5f, 0.25f, 0.25f, 0.5f}},
      {Time(3, 4), Rest(""), {3}},
      {Time(6, 8), Rest(""), {3}},
      {Time(4, 4), Rest(""), {4}},
      {Time(4, 4), NoteOf("whole") + NoteOf("quarter"), {4}},
      {Time(1, 64), NoteOf("128th") + NoteOf("256th") + NoteOf("256th"), {1.0f / 32, 1.0f / 64, 1.0f / 64}},
  };
  for (const Case& c : cases) {
    const ScorePtr score = Import(OneMeasure(c.notes, Attributes(c.time)));
    const std::vector<float> values = ValuesOf(MeasureOf(*score, 0, 0));
    ASSERT_EQ(values.size(), c.values.size()) << c.notes;
    // Thirds have no exact float value, so the values are compared with a tolerance.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-5) << c.notes << " entry " << i;
  }

  const ScorePtr triplets = Import(OneMeasure(NoteOf("eighth", "C", triplet), Attributes(Time(4, 4))));
  const Length& length = MeasureOf(*triplets, 0, 0).Notes[0]->Length;
  EXPECT_EQ(length.Type, LengthType::Eighth);
  // The ratio is stored as normal notes over actual notes, the factor applied to the length: three
  // in the time of two is 2/3.
  EXPECT_EQ(length.TimeModification, TimeModification(2, 3));

  // A half with two dots is 2 + 1 + 0.5 = 3.5 quarters, and the eighth rest completes 4/4. No
  // single length holds two dots here, so the note becomes a half, a quarter and an eighth.
  const ScorePtr dotted = Import(OneMeasure(NoteOf("half", "C", "<dot/><dot/><tie type=\"stop\"/>") +
                                            "<note><rest/><duration>1</duration><type>eighth</type></note>",
                                            Attributes(Time(4, 4))));
  const Measure& pieces = MeasureOf(*dotted, 0, 0);
  ASSERT_GE(pieces.Count(), 3);
  EXPECT_EQ(pieces.Notes[0]->Length.Type, LengthType::Half);
  EXPECT_EQ(pieces.Notes[1]->Length.Type, LengthType::Quarter);
  EXPECT_EQ(pieces.Notes[2]->Length.Type, LengthType::Eighth);
  // The pieces form one chain of ties: the middle piece both ends and starts a tie, and the last
  // one only ends it. The tie stop given in the text must not make the last piece start another.
  EXPECT_TRUE(pieces.Notes[0]->IsStartOfTie && pieces.Notes[1]->IsStartOfTie && pieces.Notes[1]->IsEndOfTie);
  EXPECT_TRUE(pieces.Notes[2]->IsEndOfTie && !pieces.Notes[2]->IsStartOfTie);
}

// What other notation programs write and read: attributes left out, composite beats, grace notes
// and notes without type.
TEST_F(MusicXmlImportTest, ReadsWhatTheFormatAllowsToBeLeftOut) {
  // `rest` is cut at its '|': what stands before it goes ahead of the pitch, such as a grace or
  // chord element, and what follows it goes after the pitch. The '|' is required, because without
  // one the whole text would be put on both sides.
  auto pitched = [](const std::string& step, const std::string& rest) {
    return "<note>" + rest.substr(0, rest.find('|')) + "<pitch><step>" + step + "</step><octave>4</octave></pitch>" +
           rest.substr(rest.find('|') + 1) + "</note>";
  };
  auto attributes = [](int divisions, const std::string& time) {
    return "<attributes><divisions>" + std::to_string(divisions) + "</divisions>" + time +
           "<clef><sign>G</sign><line>2</line></clef></attributes>";
  };
  // Two grace notes, one with a type and one without. They have no duration, take no time from the
  // measure, and leave no entry in the expected texts.
  const std::string grace = pitched("B", "<grace/>|<type>eighth</type>") + pitched("A", "<grace/>|");
  struct Case {
    const char* name;
    std::string measures;
    // Per measure of the first staff: its clef, time and key, and its entries as value:step,
    // with "~" after a value that starts a tie.
    std::vector<std::string> expected;
  };
  // Without a type, the length is the duration over the divisions in force. At 4 divisions a
  // duration of 6 is 1.5 quarters, while 5 is 1.25, which no single figure holds, so it becomes 1
  // tied to 0.25. After the rest of 1 that makes 3.75, and a rest of 0.25 fills 4/4. A clef inside
  // a measure takes effect in the next one, while new divisions hold at once. Composite beats are
  // added up: 3+2 over 8 is 5/8, or 2.5 quarters.
  const std::vector<Case> cases = {
      {"first-measure attributes without clef",
       MeasureXml("<attributes><divisions>1</divisions>" + Time(3, 4) + "</attributes>" + NoteOf("half", "D") +
                  NoteOf("quarter", "E")),
       {"Treble 3/4 0 | 2:D 1:E"}},
      {"a mid-measure clef change without divisions keeps the divisions in force",
       MeasureXml(attributes(2, Time(2, 4)) +
                  pitched("C", "|<duration>2</duration>") +
                  "<attributes><clef><sign>F</sign><line>4</line></clef></attributes>" +
                  pitched("D", "|<duration>2</duration>")) +
           MeasureXml(pitched("E", "|<duration>4</duration>")),
       {"Treble 2/4 0 | 1:C 1:D", "Bass 2/4 0 | 2:E"}},
      {"a divisions change inside a measure holds from its place on",
       MeasureXml(attributes(1, Time(2, 4)) + pitched("C", "|<duration>1</duration>") +
                  "<attributes><divisions>2</divisions></attributes>" + pitched("D", "|<duration>2</duration>")) +
           MeasureXml(pitched("E", "|<duration>4</duration>")),
       {"Treble 2/4 0 | 1:C 1:D", "Treble 2/4 0 | 2:E"}},
      {"a part without attributes",
       MeasureXml(pitched("C", "|<duration>2</duration>") + NoteOf("quarter", "D")) +
           MeasureXml("<attributes><divisions>2</divisions><key><fifths>2</fifths></key></attributes>" +
                      pitched("E", "|<duration>8</duration>")),
       {"Treble 4/4 0 | 2:C 1:D 1:rest", "Treble 4/4 2 | 4:E"}},
      {"beats 3+2",
       MeasureXml("<attributes><divisions>1</divisions><time><beats>3+2</beats><beat-type>8</beat-type></time>"
                  "</attributes>" + NoteOf("half", "C") + NoteOf("eighth", "D")),
       {"Treble 5/8 0 | 2:C 0.5:D"}},
      {"beats 2+2+3",
       MeasureXml("<attributes><divisions>1</divisions><time><beats>2+2+3</beats><beat-type>8</beat-type></time>"
                  "</attributes>"),
       {"Treble 7/8 0 | 3.5:rest"}},
      {"grace notes before the last note of a full measure",
       MeasureXml(Attributes(Time(3, 4)) + NoteOf("quarter", "C") + NoteOf("quarter", "D") + grace +
                  NoteOf("quarter", "E")),
       {"Treble 3/4 0 | 1:C 1:D 1:E"}},
      {"a grace chord first in the measure",
       MeasureXml(Attributes(Time(2, 4)) + grace + pitched("G", "<grace/><chord/>|<type>eighth</type>") +
                  NoteOf("half", "C")),
       {"Treble 2/4 0 | 2:C"}},
      {"invisible notes without type at the divisions in force",
       MeasureXml(attributes(4, Time(4, 4)) +
                  "<note print-object=\"no\"><rest/><duration>4</duration><type>quarter</type></note>" +
                  pitched("C", "|<duration>6</duration>") + pitched("E", "<chord/>|<duration>6</duration>") +
                  pitched("D", "|<duration>5</duration>")),
       {"Treble 4/4 0 | 1:rest 1.5:E,C 1~:D 0.25:D 0.25:rest"}},
  };
  testing_support::TempDir dir;
  std::vector<std::filesystem::path> exports;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScorePtr score = Import(PartWise(c.measures));
    // Exported and imported again, the score stays as it is.
    EXPECT_TRUE(ScoresEqual(*ThroughMusicXml(*score), *score));
    // The number of files so far makes each name unique. The files are gathered here and validated
    // together after the loop, so the temporary directory has to stay alive until then.
    exports.push_back(dir.path() / ("fixture" + std::to_string(exports.size()) + ".musicxml"));
    WriteFile(exports.back(), MusicXmlTextOf(*score));
    const std::vector<MeasurePtr>& measures = score->AllStaves.at(0)->Measures;
    ASSERT_EQ(measures.size(), c.expected.size());
    for (size_t m = 0; m < measures.size(); ++m) {
      const Measure& measure = *measures[m];
      std::string text = EnumName(measure.Clef.ClefType) + " " + measure.TimeSignature.ToString() + " " +
                         std::to_string(measure.KeySignature.Fifths) + " |";
      for (const NotePtr& note : measure.Notes) {
        // Only the first tone is asked for its tie, so for a chord the mark says nothing about the
        // other tones.
        text += " " + ModelText::Float(note->Length.Value) + (note->GetNote(0).IsStartOfTie ? "~" : "") + ":";
        if (note->IsRest) text += "rest";
        for (int k = 0; k < note->GetNoteCount(); ++k) {
          if (note->GetNote(k).Pitch) {
            // The step indexes the letters directly, 0 for C up to 6 for B, so a step outside that
            // range would not give a letter. Tones are joined by commas in stored order, which
            // puts the highest first, as in "E,C".
            text += std::string(k > 0 ? "," : "") + "CDEFGAB"[note->GetNote(k).Pitch->Step];
          }
        }
      }
      EXPECT_EQ(text, c.expected[m]) << "measure " << m + 1;
    }
  }
  // The skip leaves the test at once, so it stands after the comparisons: without the validator
  // only the schema check is lost.
  if (!XmlValidation::Available()) GTEST_SKIP() << "xmllint or the schema is missing";
  EXPECT_TRUE(XmlValidation::ValidatesAsMusicXml(exports));
}

TEST_F(MusicXmlImportTest, ANoteWithoutTypeTakesTheFigureOfItsValueElseTiedFigures) {
  struct Case {
    int duration;
    int divisions;
    // The figures written, each as type, dot and ratio.
    std::vector<std::string> figures;
    // The measure the note is in; 4/4 when empty.
    std::string time;
  };
  // The value is the duration over the divisions. 3/2 = 1.5 is a dotted quarter, and 1/3 is a
  // triplet eighth, 0.5 * 2/3. 5/4 needs two figures, 1 + 0.25. 7/4 becomes 1.5 + 0.25, a dotted
  // quarter first, unlike a written double dot, which is split into 1 + 0.5 + 0.25. 1/64 is a
  // 256th and fills a 1/256 measure. 100 quarters are cut down to the single whole note that 4/4
  // can hold.
  const std::vector<Case> cases = {
      {3, 2, {"Quarter."}, ""},
      {1, 3, {"Eighth 2/3"}, ""},
      {5, 4, {"Quarter", "Sixteenth"}, ""},
      {7, 4, {"Quarter.", "Sixteenth"}, ""},
      {1, 64, {"TwoHundredFiftySixth"}, Time(1, 256)},
      {100, 1, {"Whole"}, ""},
  };
  for (const Case& c : cases) {
    const std::string attributes =
        "<attributes><divisions>" + std::to_string(c.divisions) + "</divisions>" + c.time + "</attributes>";
    const ScorePtr score = Import(OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><duration>" +
                                                 std::to_string(c.duration) + "</duration></note>",
                                             attributes));
    EXPECT_TRUE(ScoresEqual(*ThroughMusicXml(*score), *score));
    const Measure& measure = MeasureOf(*score, 0, 0);
    std::vector<std::string> figures;
    for (const NotePtr& note : measure.Notes) {
      // The first rest marks the end of the note; what follows only fills up the measure and is no
      // part of the figures under test.
      if (note->IsRest) break;
      std::string figure = EnumName(note->Length.Type) + (note->Length.IsDotted ? "." : "");
      if (note->Length.IsTuplet()) {
        figure += " " + std::to_string(note->Length.TimeModification->Numerator) + "/" +
                  std::to_string(note->Length.TimeModification->Denominator);
      }
      figures.push_back(figure);
    }
    EXPECT_EQ(figures, c.figures) << c.duration << " at " << c.divisions;
  }
}

TEST_F(MusicXmlImportTest, BrevesAndLongerValues) {
  // A 4/2 measure lasts 8 quarters, the same as a breve. For the rest, only the total is pinned
  // and not how it is divided, since rests carry no ties that would have to match.
  const ScorePtr rests = Import(OneMeasure(Rest("breve"), Attributes(Time(4, 2))));
  for (const NotePtr& note : MeasureOf(*rests, 0, 0).Notes) EXPECT_TRUE(note->IsRest);
  EXPECT_NEAR(MeasureOf(*rests, 0, 0).ContentLength(), 8, 1e-4);

  const ScorePtr notes = Import(OneMeasure(NoteOf("breve"), Attributes(Time(4, 2))));
  const Measure& split = MeasureOf(*notes, 0, 0);
  ASSERT_EQ(split.Count(), 2) << "a breve becomes two tied whole notes";
  EXPECT_EQ(split.Notes[0]->Length.Type, LengthType::Whole);
  EXPECT_TRUE(split.Notes[0]->IsStartOfTie);
  EXPECT_TRUE(split.Notes[1]->IsEndOfTie);
}

TEST_F(MusicXmlImportTest, ASecondVoiceAfterBackupIsCutByTheRepair) {
  // The two halves already fill the 4 quarters of the measure. The whole note C is meant to sound
  // together with them, but the score keeps one line of entries, so nothing of it remains and F is
  // still the second and last entry.
  const std::string notes = NoteOf("half", "E") + NoteOf("half", "F") + "<backup><duration>4</duration></backup>" +
                            NoteOf("whole", "C");
  const ScorePtr score = Import(OneMeasure(notes, Attributes(Time(4, 4))));
  const Measure& measure = MeasureOf(*score, 0, 0);
  ASSERT_EQ(measure.Count(), 2);
  EXPECT_EQ(*measure.Notes[1]->Pitch, Pitch(4, 3, 0));
}

TEST_F(MusicXmlImportTest, PitchesAreSpelledFromStepAndAlter) {
  auto pitched = [](const std::string& step, int alter) {
    return "<note><pitch><step>" + step + "</step><alter>" + std::to_string(alter) +
           "</alter><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>";
  };
  struct Case {
    std::string step;
    int alter;
    Pitch pitch;
  };
  // Pitches are given as octave, step counted from C = 0, and alteration. One sharp or flat keeps
  // its step, even for B sharp and C flat. Two are respelled by sound: D lowered by 2 is C, F
  // raised by 2 is G, and B raised by 2 passes the octave and becomes C sharp of octave 5.
  const Case cases[] = {{"D", -2, Pitch(4, 0, 0)}, {"F", 1, Pitch(4, 3, 1)}, {"F", 2, Pitch(4, 4, 0)},
                        {"B", 1, Pitch(4, 6, 1)}, {"B", 2, Pitch(5, 0, 1)},  {"C", -1, Pitch(4, 0, -1)}};
  for (const Case& c : cases) {
    const ScorePtr score = Import(OneMeasure(pitched(c.step, c.alter)));
    EXPECT_EQ(*MeasureOf(*score, 0, 0).Notes[0]->Pitch, c.pitch) << c.step << c.alter;
  }
}

TEST_F(MusicXmlImportTest, RepeatsAndEndings) {
  const std::string forward = "<barline location=\"left\"><repeat direction=\"forward\"/></barline>";
  const std::string firstEnding = "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>";
  const std::string backward =
      "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/><repeat direction=\"backward\"/></barline>";
  const std::string discontinue = "<barline><ending number=\"2\" type=\"discontinue\"/></barline>";
  const std::string measures = MeasureXml(Attributes(Time(4, 4)) + forward) + MeasureXml(firstEnding) +
                               MeasureXml(backward) + MeasureXml(discontinue) + MeasureXml("");
  const ScorePtr score = Import(PartWise(measures));
  // The first ending starts in the second measure and stops in the third, so both carry 1. The
  // fourth measure has only the end mark of ending 2, with no start, and still gets its number.
  // The last measure shows that an ending does not run on past its end mark.
  const std::vector<int> endings = {0, 1, 1, 2, 0};
  for (size_t m = 0; m < endings.size(); ++m) {
    EXPECT_EQ(MeasureOf(*score, 0, m).RepeatEndingNumber, endings[m]) << m;
  }
  EXPECT_TRUE(MeasureOf(*score, 0, 0).HasRepeatStart);
  EXPECT_TRUE(MeasureOf(*score, 0, 2).HasRepeatEnd);
}

TEST_F(MusicXmlImportTest, EndingMarksWithoutNumberOrWithAnOpenEnd) {
  auto ending = [](const char* number, const char* type) {
    return std::string("<barline><ending number=\"") + number + "\" type=\"" + type + "\"/></barline>";
  };
  const std::string forward = "<barline location=\"left\"><repeat direction=\"forward\"/></barline>";
  const std::string backward = "<barline location=\"right\"><repeat direction=\"backward\"/></barline>";
  // A one-measure first ending stopped by a mark without number, then a second ending of two
  // measures whose open end is in the second.
  const std::string measures = MeasureXml(Attributes(Time(4, 4)) + forward) +
                               MeasureXml(ending("1", "start") + ending("", "stop") + backward) +
                               MeasureXml(ending("2", "start")) + MeasureXml(ending(" 2 ", "discontinue")) + MeasureXml("");
  const ScorePtr score = Import(PartWise(measures));
  const std::vector<int> endings = {0, 1, 2, 2, 0};
  for (size_t m = 0; m < endings.size(); ++m) EXPECT_EQ(MeasureOf(*score, 0, m).RepeatEndingNumber, endings[m]) << m;
}

TEST_F(MusicXmlImportTest, ValuesTheModelCannotHoldAreKeptOut) {
  // A rest that also names a pitch stays a rest without pitch.
  const ScorePtr rest = Import(OneMeasure("<note><rest/><pitch><step>C</step><octave>4</octave></pitch>"
                                          "<duration>4</duration><type>whole</type></note>"));
  EXPECT_TRUE(MeasureOf(*rest, 0, 0).Notes[0]->IsRest);
  EXPECT_FALSE(MeasureOf(*rest, 0, 0).Notes[0]->Pitch);
  // Octaves are MusicXML's 0 to 9; alterations beyond an octave are no spelling.
  for (const char* pitch : {"<step>C</step><octave>-1</octave>", "<step>C</step><alter>13</alter><octave>4</octave>"}) {
    // The first pitch lies one octave below the lowest allowed, and the second is altered by one
    // semitone more than an octave.
    EXPECT_TRUE(FailsAsUnknownError(OneMeasure(std::string("<note><pitch>") + pitch +
                                               "</pitch><duration>4</duration><type>whole</type></note>")))
        << pitch;
  }
  // The largest values that are still accepted: an alteration of 12 semitones lifts the B of
  // octave 9 to a plain B in octave 10, so the score reaches one octave above the file's range.
  // The temporary score lives until the end of the whole expression, which keeps the pitch
  // readable here.
  EXPECT_EQ(*MeasureOf(*Import(OneMeasure("<note><pitch><step>B</step><alter>12</alter><octave>9</octave></pitch>"
                                          "<duration>4</duration><type>whole</type></note>")),
                       0, 0)
                 .Notes[0]
                 ->Pitch,
            Pitch(10, 6, 0));
}

TEST_F(MusicXmlImportTest, TemposFromSoundsMetronomesAndCarryOver) {
  struct Case {
    std::vector<std::string> measures;
    std::vector<float> bpms;
  };
  // Tempos are in quarters per minute, so 60 halves give 120 and 80 eighths give 40. A range takes
  // its middle, 60-80 giving 70. Text without a number and a negative sound tempo leave the
  // starting value of 100. With two metronomes in one measure the first holds for that measure and
  // the last carries on, hence 90, then 60. A sound wins over a metronome, in the following
  // measure too.
  const std::vector<Case> cases = {
      {{"<sound tempo=\"96.4567\"/>"}, {96.457f}},
      {{Tempo("half", "60")}, {120}},
      {{Tempo("quarter", "60-80")}, {70}},
      {{Tempo("eighth", "c. 80")}, {40}},
      {{Tempo("quarter", "fast")}, {100}},
      {{"", "", Tempo("quarter", "72")}, {100, 100, 72}},
      {{"", Tempo("quarter", "90") + Tempo("quarter", "60"), "", ""}, {100, 90, 60, 60}},
      {{"<sound tempo=\"-60\"/>", ""}, {100, 100}},
      {{"<sound tempo=\"50\"/>" + Tempo("quarter", "70"), ""}, {50, 50}},
      // Brought into the tempo dialog's range, 1 to 500.
      {{"<sound tempo=\"1000000000000000\"/>", ""}, {500, 500}},
      {{Tempo("whole", "1" + std::string(38, '0'))}, {500}},
      {{"<sound tempo=\"0.25\"/>"}, {1}},
      {{Tempo("eighth", "1")}, {1}},
  };
  // `bpms` has one value for each measure, and only the first measure brings attributes, so later
  // measures also show that the tempo is carried along. The whole note case multiplies 1e38 by 4,
  // which is beyond the largest float, and must still end at 500.
  for (const Case& c : cases) {
    std::string measures;
    for (size_t m = 0; m < c.measures.size(); ++m) {
      measures += MeasureXml((m == 0 ? Attributes(Time(4, 4)) : "") + c.measures[m]);
    }
    const ScorePtr score = Import(PartWise(measures));
    for (size_t m = 0; m < c.bpms.size(); ++m) {
      EXPECT_NEAR(MeasureOf(*score, 0, m).Bpm, c.bpms[m], 1e-3) << c.measures[0] << " measure " << m;
    }
  }
}

TEST_F(MusicXmlImportTest, PerMinuteTexts) {
  struct Case {
    const char* text;
    float number;
    float perMinute;
  };
  // The first function reads the first number in the text and gives -1 when there is none. The
  // second gives 0 in that case and the mean for a range, so "60-80" is 60 in one and 70 in the
  // other; a range without a second number keeps the first. In "1.200,5" the dot groups thousands
  // and the comma is the decimal mark. The middle dot counts as a decimal mark only between
  // digits. Its string is split before the 5 because a hex escape would otherwise take the digit
  // in.
  const Case cases[] = {
      {"120", 120, 120},       {"72,5", 72.5f, 72.5f},   {"72.5", 72.5f, 72.5f}, {"1.200,5", 1200.5f, 1200.5f},
      {"80 bpm", 80, 80},      {"ca. 80", 80, 80},       {"c. 80", 80, 80},      {"q = 96", 96, 96},
      {"abc", -1, 0},          {"", -1, 0},              {"60-80", 60, 70},      {"60 - ?", 60, 60},
      {"\xC2\xB7" "5", 5, 5},  {"7\xC2\xB7" "5", 7.5f, 7.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MusicXmlScoreImporter::ParsePerMinuteNumber(c.text), c.number) << c.text;
    EXPECT_FLOAT_EQ(MusicXmlScoreImporter::ParsePerMinute(c.text), c.perMinute) << c.text;
  }
}

TEST_F(MusicXmlImportTest, ClefsAndKeys) {
  struct ClefCase {
    const char* sign;
    int line;
    ClefType type;
  };
  // Sign and line decide the clef together. TAB and percussion become the treble clef whatever
  // their line. The octave change of -1 set in the loop has to arrive unchanged for every clef,
  // including these two.
  const ClefCase clefs[] = {
      {"G", 1, ClefType::FrenchViolin}, {"G", 2, ClefType::Treble},       {"F", 3, ClefType::BaritoneF},
      {"F", 4, ClefType::Bass},         {"F", 5, ClefType::SubBass},      {"C", 1, ClefType::Soprano},
      {"C", 2, ClefType::MezzoSoprano}, {"C", 3, ClefType::Alto},         {"C", 4, ClefType::Tenor},
      {"C", 5, ClefType::BaritoneC},    {"TAB", 5, ClefType::Treble},     {"percussion", 0, ClefType::Treble},
  };
  for (const ClefCase& c : clefs) {
    Domain::Clef clef;
    clef.Sign = c.sign;
    clef.Line = c.line;
    clef.OctaveChange = -1;
    EXPECT_EQ(MusicXmlScoreImporter::GetClefFromXmlClefNode(clef, 1), melodeck::Clef(c.type, -1)) << c.sign << c.line;
  }
  for (const auto& [sign, line] : {std::pair{"G", 3}, {"F", 2}, {"C", 0}, {"g", 2}, {"none", 2}}) {
    Domain::Clef clef;
    clef.Sign = sign;
    clef.Line = line;
    EXPECT_THROW((void)MusicXmlScoreImporter::GetClefFromXmlClefNode(clef, 1), UnknownClefException);
  }

  struct KeyCase {
    int fifths;
    const char* mode;
    KeySignature key;
  };
  // Fifths beyond the usual keys are brought back by twelves, since twelve fifths return to the
  // same key: 10 becomes -2, 8 becomes -4, -9 becomes 3, and 18 becomes -6. INT32_MIN leaves -8
  // and ends at 4; it has no positive counterpart in 32 bits, so code that negates it first would
  // overflow. A mode other than "minor" is read as major.
  const KeyCase keys[] = {
      {3, "minor", {KeySignatureMode::Minor, 3}}, {3, "", {KeySignatureMode::Major, 3}},
      {3, "dorian", {KeySignatureMode::Major, 3}}, {10, "major", {KeySignatureMode::Major, -2}},
      {8, "major", {KeySignatureMode::Major, -4}}, {-9, "minor", {KeySignatureMode::Minor, 3}},
      {12, "", {KeySignatureMode::Major, 0}},     {18, "", {KeySignatureMode::Major, -6}},
      {INT32_MIN, "", {KeySignatureMode::Major, 4}},
  };
  for (const KeyCase& k : keys) {
    EXPECT_EQ(MusicXmlScoreImporter::GetKeySignatureFromKeyNode(Domain::Key{k.fifths, k.mode}), k.key) << k.fifths;
  }
}

TEST_F(MusicXmlImportTest, AttributesCarryOverAndLaterEntriesActInTheNextMeasure) {
  const std::string change = "<attributes><key><fifths>-1</fifths></key><clef><sign>F</sign><line>4</line></clef>"
                             "</attributes>";
  // The second measure changes key and clef after its whole note. The whole measure therefore
  // keeps 2 sharps and the treble clef, and the third measure starts with one flat and the bass
  // clef. The first measure names no time and gets 4/4. The fourth changes the time alone, so key
  // and clef must carry through it.
  const std::string measures =
      MeasureXml("<attributes><divisions>1</divisions><key><fifths>2</fifths><mode>major</mode></key>"
              "<clef><sign>G</sign><line>2</line></clef></attributes>") +
      MeasureXml("<attributes><divisions>1</divisions></attributes>" + NoteOf("whole") + change) + MeasureXml("") +
      MeasureXml("<attributes>" + Time(3, 4) + "</attributes>") + MeasureXml("");
  const ScorePtr score = Import(PartWise(measures));
  const std::vector<ClefType> clefs = {ClefType::Treble, ClefType::Treble, ClefType::Bass, ClefType::Bass,
                                       ClefType::Bass};
  const std::vector<int> fifths = {2, 2, -1, -1, -1};
  const std::vector<int> beats = {4, 4, 4, 3, 3};
  for (size_t m = 0; m < clefs.size(); ++m) {
    EXPECT_EQ(MeasureOf(*score, 0, m).Clef.ClefType, clefs[m]) << m;
    EXPECT_EQ(MeasureOf(*score, 0, m).KeySignature.Fifths, fifths[m]) << m;
    EXPECT_EQ(MeasureOf(*score, 0, m).TimeSignature.NBeats, beats[m]) << m;
  }
}

TEST_F(MusicXmlImportTest, AStaffWithoutClefInTheFirstMeasureTakesTheTrebleClef) {
  const std::string first = Attributes(Time(4, 4), "<staves>2</staves>",
                                       "<clef number=\"1\"><sign>F</sign><line>4</line></clef>");
  const ScorePtr score = Import(PartWise(MeasureXml(first) + MeasureXml("")));
  // The bass clef is given for staff 1 only. Staff 2 must not borrow it: it takes the treble clef
  // and keeps it in the next measure.
  EXPECT_EQ(MeasureOf(*score, 0, 0).Clef.ClefType, ClefType::Bass);
  EXPECT_EQ(MeasureOf(*score, 1, 0).Clef.ClefType, ClefType::Treble);
  EXPECT_EQ(MeasureOf(*score, 1, 1).Clef.ClefType, ClefType::Treble);
}

TEST_F(MusicXmlImportTest, InstrumentsFromTheMidiInstrument) {
  struct Case {
    std::string midi;
    PartInstrumentType instrument;
  };
  auto midi = [](const std::string& channel, const std::string& program) {
    return "<midi-instrument id=\"I\"><midi-channel>" + channel + "</midi-channel><midi-program>" + program +
           "</midi-program></midi-instrument>";
  };
  // Programs count from 1 in MusicXML, so 41 is the violin and 128 the last valid number. Channel
  // 10 means drums whatever the program, as the second case shows with the violin's number. A
  // missing instrument and programs outside 1 to 128 fall back to the piano.
  const Case cases[] = {
      {midi("1", "41"), PartInstrumentType::Violin},      {midi("10", "41"), PartInstrumentType::Drums},
      {"", PartInstrumentType::AcousticGrandPiano},       {midi("1", "0"), PartInstrumentType::AcousticGrandPiano},
      {midi("1", "129"), PartInstrumentType::AcousticGrandPiano},
      {midi("1", "130"), PartInstrumentType::AcousticGrandPiano},
      {midi("1", "-5"), PartInstrumentType::AcousticGrandPiano}, {midi("2", "128"), PartInstrumentType::Gunshot},
  };
  for (const Case& c : cases) {
    const std::string header = "<part-list><score-part id=\"P1\">" + c.midi + "</score-part></part-list>";
    const ScorePtr score = Import(PartWise(MeasureXml(Attributes(Time(4, 4))), header));
    EXPECT_EQ(score->Parts[0]->Instrument, c.instrument) << c.midi;
  }
}

TEST_F(MusicXmlImportTest, TitleAndAuthor) {
  struct Case {
    std::string header;
    std::string title;
    std::string author;
  };
  // The work title comes before the movement title, but an empty one does not count. The creator
  // comes before the encoder, which is used when there is no creator; the rights are never taken
  // as author. Entities are decoded once: "&amp;lt;" becomes the text "&lt;" and must not be
  // decoded again to "<".
  const Case cases[] = {
      {"<work><work-title>Fish &amp; Chips</work-title></work><movement-title>M</movement-title>", "Fish & Chips", ""},
      {"<work><work-title/></work><movement-title>M</movement-title>", "M", ""},
      {"<movement-title>&amp;lt;M&gt;</movement-title>", "&lt;M>", ""},
      {"", "", ""},
      {"<identification><creator>A &amp; B</creator><encoding><encoder>E</encoder></encoding></identification>", "",
       "A & B"},
      {"<identification><encoding><encoder>E</encoder></encoding></identification>", "", "E"},
      {"<identification><rights>r</rights></identification>", "", ""},
  };
  for (const Case& c : cases) {
    const ScorePtr score = Import(PartWise(MeasureXml(Attributes(Time(4, 4))), c.header + kPartList));
    EXPECT_EQ(score->Title, c.title) << c.header;
    EXPECT_EQ(score->Author, c.author) << c.header;
  }
}

TEST_F(MusicXmlImportTest, TextsThatAreNoUtf8AreRepairedSoTheSavedScoreLoadsAsSaved) {
  const std::string header =
      "<work><work-title>Lied\xFF</work-title></work><identification><creator>M\xC3ller</creator></identification>"
      "<part-list><score-part id=\"P1\"><part-name>Kl\xE4vier</part-name><part-abbreviation>\xE6\xA2"
      "</part-abbreviation></score-part></part-list>";
  const ScorePtr score = Import(PartWise(MeasureXml(Attributes(Time(4, 4))), header));
  // A replacement character stands in for each byte that cannot be read. The single bytes in
  // title, author and name give one each. The abbreviation holds the first two bytes of a
  // three-byte character that never ends, and gives two.
  EXPECT_EQ(score->Title, "Lied\uFFFD");
  EXPECT_EQ(score->Author, "M\uFFFDller");
  EXPECT_EQ(score->Parts[0]->Name, "Kl\uFFFDvier");
  EXPECT_EQ(score->Parts[0]->AbbreviatedName, "\uFFFD\uFFFD");
  // Saving and loading must return the texts exactly as they are held in memory, which requires
  // the repair to have happened at import and not later.
  const std::vector<uint8_t> bytes = SaveLoad::ToBytes(*score);
  ScoreFileReader reader(bytes);
  const ScorePtr loaded = ScoreFile::Load(reader);
  EXPECT_EQ(loaded->Title, score->Title);
  EXPECT_EQ(loaded->Author, score->Author);
  EXPECT_EQ(loaded->Parts[0]->Name, score->Parts[0]->Name);
  EXPECT_EQ(loaded->Parts[0]->AbbreviatedName, score->Parts[0]->AbbreviatedName);
}

TEST_F(MusicXmlImportTest, DocumentsTheConversionCannotUseAreRefused) {
  const std::string staves2 = Attributes(Time(4, 4), "<staves>2</staves>");
  // Each text is well formed, so the refusal has to come from its content. Some reasons are hard
  // to see: a duration of 1 at 128 divisions is 1/128 quarter, half of a 256th, the shortest
  // figure used in these tests. A chord element needs a note before it, so it fails at the start,
  // after a rest, and on a rest. Staff 3 lies outside a part of two staves, and a ratio without
  // actual notes or with 0 of them gives no length. The last text changes the beats without naming
  // the beat type.
  const std::string cases[] = {
      OneMeasure(NoteOf("quarter", "c")),
      OneMeasure(NoteOf("crotchet")),
      OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><duration>0</duration></note>"),
      OneMeasure("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration></note>",
                 "<attributes><divisions>128</divisions></attributes>"),
      OneMeasure("", "<attributes><divisions>1</divisions><time><beats>3+x</beats><beat-type>8</beat-type></time>"
                     "</attributes>"),
      OneMeasure("<note><unpitched/><duration>1</duration><type>half</type></note>"),
      OneMeasure(NoteOf("quarter", "C", "<staff>3</staff>"), staves2),
      OneMeasure(NoteOf("quarter", "C", "", "<chord/>")),
      OneMeasure(NoteOf("64th", "C", "<dot/><dot/><dot/>")),
      OneMeasure(NoteOf("quarter", "C", "<time-modification><actual-notes>0</actual-notes><normal-notes>2"
                                        "</normal-notes></time-modification>")),
      OneMeasure(NoteOf("quarter", "C", "<time-modification><normal-notes>2</normal-notes></time-modification>")),
      OneMeasure(NoteOf("quarter", "C", "", "<chord/>"), Attributes(Time(4, 4)) + Rest("quarter")),
      OneMeasure(Rest("quarter") + Rest("quarter", "<chord/>")),
      OneMeasure("<note><pitch><step>C</step><octave>10</octave></pitch><duration>1</duration><type>half</type>"
                 "</note>"),
      OneMeasure("<direction><direction-type><metronome><per-minute>60</per-minute></metronome></direction-type>"
                 "</direction>"),
      OneMeasure("<direction><direction-type><metronome><beat-unit>quarter</beat-unit></metronome>"
                 "</direction-type></direction>"),
      OneMeasure("", Attributes(Time(4, 3))),
      OneMeasure("", Attributes(Time(0, 4))),
      OneMeasure("", Attributes(Time(33, 4))),
      OneMeasure("", Attributes(Time(-4, 4))),
      OneMeasure("", Attributes(Time(4, 4), "<staves>17</staves>")),
      PartWise(MeasureXml(Attributes(Time(4, 4))) + MeasureXml("<attributes><time><beats>2</beats></time></attributes>")),
  };
  for (const std::string& text : cases) EXPECT_TRUE(FailsAsUnknownError(text)) << text;
  // A 64th is 1/16 quarter, and its dots add 1/32, 1/64 and 1/128. The last piece is shorter than
  // a 256th, so the split fails with an exception of its own instead of rounding or dropping the
  // piece.
  EXPECT_THROW((void)MusicXmlScoreImporter::Import(*MusicXmlParser::GetScore(OneMeasure(NoteOf("64th", "C", "<dot/><dot/><dot/>")))),
               NoteTooShortException);
  // Together with the refusal of 33 beats above, this fixes the limit from both sides.
  EXPECT_TRUE(Import(OneMeasure("", Attributes(Time(32, 4))))->AllStaves.size() == 1) << "32 beats are the bound";
}

TEST_F(MusicXmlImportTest, PartsOfDifferentLengthsAreRefused) {
  const std::string header = "<part-list><score-part id=\"A\"/><score-part id=\"B\"/></part-list>";
  // Builds two parts with the given numbers of measures; only the first measure of a part carries
  // attributes. Both orders are tried, so the check cannot depend on which part is longer, and the
  // run with equal counts shows that the builder's text is otherwise good.
  auto score = [&](int measuresA, int measuresB) {
    std::string a, b;
    for (int m = 0; m < measuresA; ++m) a += MeasureXml(m == 0 ? Attributes(Time(4, 4)) : "");
    for (int m = 0; m < measuresB; ++m) b += MeasureXml(m == 0 ? Attributes(Time(4, 4)) : "");
    return "<score-partwise>" + header + "<part id=\"A\">" + a + "</part><part id=\"B\">" + b +
           "</part></score-partwise>";
  };
  EXPECT_TRUE(FailsAsUnknownError(score(2, 1)));
  EXPECT_TRUE(FailsAsUnknownError(score(1, 2)));
  EXPECT_EQ(Import(score(2, 2))->AllStaves[1]->Measures.size(), 2u);
}

TEST_F(MusicXmlImportTest, AnUnknownClefNamesItsMeasure) {
  // The clef stands in the third measure, after two good ones, so the message proves that measures
  // are counted from 1 and that the number follows the place of the clef.
  const std::string g3 = "<attributes><clef><sign>G</sign><line>3</line></clef></attributes>";
  try {
    (void)MusicXmlScoreImporter::Import(*MusicXmlParser::GetScore(PartWise(MeasureXml(kAttributes) + MeasureXml("") +
                                                                           MeasureXml(g3))));
    // Reached only when the import accepts the clef, which would otherwise let the test pass
    // without comparing the message.
    FAIL();
  } catch (const UnknownClefException& e) {
    EXPECT_STREQ(e.what(), "Measure 3 has a clef this app does not know. The import failed.");
  }
}

TEST_F(MusicXmlImportTest, TheDocumentIsNotChanged) {
  // Both notes make the importer change something on the way: the half with two dots is split into
  // pieces, and the quarter in the chord has to take over another length. An importer that did
  // this in the document itself would be noticed below.
  const std::string text = OneMeasure(NoteOf("half", "C", "<dot/><dot/>") + NoteOf("quarter", "E", "", "<chord/>"));
  const auto document = MusicXmlParser::GetScore(text);
  // The cast succeeds because the text is part-wise; for a time-wise document it would give null.
  // The copy is taken before the import, as the state to compare with afterwards.
  const auto* before = dynamic_cast<const Domain::ScorePartWise*>(document.get());
  const Domain::ScorePartWise copy = *before;
  (void)MusicXmlScoreImporter::Import(*document);
  EXPECT_EQ(*before, copy);
}

}  // namespace
