/*
 * Checks how a score becomes a MusicXML document tree and what survives when that tree is written
 * as text and imported again. The tests build small scores, often one staff with a single measure,
 * export them, and compare the returned objects field by field. Where the written form has to
 * differ from the model, as with odd lengths, extreme octaves or carriage returns, a round trip
 * through writer, parser and importer shows that the meaning is kept. Scores the format cannot
 * express have to throw instead of giving a partial document.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "io/musicxml/ExportFixtures.h"
#include "io/musicxml/MusicXmlFormatException.h"
#include "io/musicxml/MusicXmlRoundTrip.h"
#include "io/musicxml/MusicXmlScoreExporter.h"
#include "io/support/IoTestSupport.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace melodeck::MusicXml;
using namespace io_test;
using score_test::MakeChord;
using score_test::MakeMeasure;
using score_test::MakeNote;
using score_test::MakeRest;

namespace {

// Sets the language before each test, because some expected texts, such as the piano's name, are
// English.
class MusicXmlScoreExporterTest : public ::testing::Test {
 protected:
  void SetUp() override { UseEnglish(); }
};

// Uses the same divisions and date as MusicXmlTextOf, so objects and text describe the same
// export. Expected durations are therefore in 960ths of a quarter: a quarter is 960 and a whole
// note 3840.
Domain::ScorePartWise Export(const Score& score) { return MusicXmlScoreExporter::Export(score, 960, FixedDate); }

// The document notes of a measure, backups left out.
std::vector<Domain::Note> NotesOf(const Domain::MeasurePartWise& measure) {
  // Notes are copied out, so the result stays valid when the measure belongs to a temporary
  // document, as in NotesOf(Export(...).Parts[0].Measures[0]).
  std::vector<Domain::Note> notes;
  for (const auto& element : measure.MeasureElements) {
    if (const auto* note = std::get_if<Domain::Note>(&element)) notes.push_back(*note);
  }
  return notes;
}

// A one-staff score of one measure of 4/4 holding the notes.
ScorePtr OneMeasureScore(std::vector<NotePtr> notes, const TimeSignature& time = TimeSignature(4, 4)) {
  return ScoreOf({{MakeMeasure(time, std::move(notes))}});
}

// Builds a note whose value is its type's length times numerator / denominator, that is normal
// over actual notes. A triplet eighth is (1/3, 2, 3), as 0.5 * 2 / 3 = 1/3; a duplet eighth is
// (0.75, 3, 2), as 0.5 * 3 / 2 = 0.75.
NotePtr Tuplet(float value, int numerator, int denominator, const Pitch& pitch = Pitch(4, 0, 0)) {
  auto note = MakeNote(value, pitch);
  // The type MakeNote chose for the value has to be read before Length is replaced, since the new
  // Length takes it over.
  const LengthType type = note->Length.Type;
  note->Length = Length(value, type, false, TimeModification(numerator, denominator));
  return note;
}

TEST_F(MusicXmlScoreExporterTest, ChannelsAndPrograms) {
  // Each part gets the same name, so a name that differs in the export must come from the
  // exporter's own rule for that instrument.
  auto scoreOf = [](const std::vector<PartInstrumentType>& instruments) {
    std::vector<PartPtr> parts;
    for (PartInstrumentType instrument : instruments) {
      auto part = std::make_shared<Part>();
      part->Instrument = instrument;
      part->Name = "Name";
      auto staff = std::make_shared<Staff>();
      staff->Measures.push_back(MakeMeasure(TimeSignature(4, 4), {MakeRest(4)}));
      part->Staves.push_back(staff);
      parts.push_back(part);
    }
    return std::make_shared<Score>(parts);
  };
  auto channelsOf = [&](const std::vector<PartInstrumentType>& instruments) {
    std::vector<int> channels;
    const Domain::ScorePartWise document = Export(*scoreOf(instruments));
    for (const auto& part : document.PartList->ScoreParts) channels.push_back(part.MidiInstrument->MidiChannel);
    return channels;
  };
  using I = PartInstrumentType;
  // Drums take channel 10, and a later part goes on from the channel before it: after the drums
  // the violin gets 11, not 2.
  EXPECT_EQ(channelsOf({I::AcousticGrandPiano, I::Drums, I::Violin}), (std::vector<int>{1, 10, 11}));
  // Pitched parts step over channel 10, so the tenth flute gets 11. That leaves 15 channels, and
  // with 17 flutes the sixteenth and seventeenth get 1 and 2 again.
  EXPECT_EQ(channelsOf(std::vector<I>(11, I::Flute)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
  EXPECT_EQ(channelsOf(std::vector<I>(17, I::Flute)),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 1, 2}))
      << "after 16 the channels start again at 1";
  // Two drum parts share channel 10, and the flute still continues from there at 11.
  EXPECT_EQ(channelsOf({I::Drums, I::Drums, I::Flute}), (std::vector<int>{10, 10, 11}));

  const ScorePtr score = scoreOf({I::Violin, I::Drums, I::SolfegeVoice, I::Gunshot});
  score->Parts[0]->IsVisible = false;
  score->Parts[1]->IsUnmuted = false;
  const auto parts = Export(*score).PartList->ScoreParts;
  ASSERT_EQ(parts.size(), 4u) << "hidden and muted parts are exported";
  // Programs count from 1 as in General MIDI listings: violin is 41 and gunshot 128, the highest.
  // Drums and the solfège part both go out as program 1.
  EXPECT_EQ(parts[0].MidiInstrument->MidiProgram, 41);
  EXPECT_EQ(parts[1].MidiInstrument->MidiProgram, 1);
  EXPECT_EQ(parts[2].MidiInstrument->MidiProgram, 1);
  EXPECT_EQ(parts[3].MidiInstrument->MidiProgram, 128);
  EXPECT_EQ(parts[2].PartName, "Acoustic Grand Piano") << "a solfège part goes out as a piano";
  // The abbreviation is replaced along with the name, although this part was given none.
  EXPECT_EQ(parts[2].PartAbbreviation, "Acoustic Grand Piano");
  EXPECT_EQ(parts[1].Id, "P2");
  // The instrument id is built from the part id, and the score instrument and the MIDI instrument
  // must carry the same one, because MusicXML links the two by it.
  EXPECT_EQ(parts[1].ScoreInstrument->Id, "P2-I1");
  EXPECT_EQ(parts[1].MidiInstrument->Id, "P2-I1");
  EXPECT_EQ(parts[1].ScoreInstrument->InstrumentName, "");
}

// Checks the escaping first on its own and then in each field that passes through it. The input
// counts as plain text, so "&amp;" is escaped once more to "&amp;amp;". Tab and line feed stay, a
// carriage return becomes a character reference, and other control characters and U+FFFE, which
// XML 1.0 forbids, disappear. A missing text stays missing and does not become an empty one. The
// literal is split after \x01 because the compiler would otherwise read the following b as another
// hex digit.
TEST_F(MusicXmlScoreExporterTest, TextsAreEscapedAndForbiddenCharactersDropped) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::string> escaped;
  };
  const Case cases[] = {
      {"Fish & <Chips>", "Fish &amp; &lt;Chips&gt;"},
      {"&amp;", "&amp;amp;"},
      {std::string("a\x01" "b\tc\nd\re\x1F"), "ab\tc\nd&#13;e"},
      {"Dvořák \xEF\xBF\xBE", "Dvořák "},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MusicXmlScoreExporter::ReplaceUnsupportedCharacters(c.text), c.escaped);

  const ScorePtr score = OneMeasureScore({MakeRest(4)});
  score->Title = "A & B";
  score->Author = "<me>";
  score->Parts[0]->Name = "P&\x02";
  score->Parts[0]->AbbreviatedName = "p<";
  const Domain::ScorePartWise document = Export(*score);
  // The document objects already hold escaped text, so escaping it again on the way to the file
  // would change what a reader sees.
  EXPECT_EQ(document.Work->WorkTitle, "A &amp; B");
  EXPECT_EQ(document.Identification->Creator, (Domain::Creator{"composer", "&lt;me&gt;"}));
  EXPECT_EQ(document.PartList->ScoreParts[0].PartName, "P&amp;");
  EXPECT_EQ(document.PartList->ScoreParts[0].PartAbbreviation, "p&lt;");

  // A missing title and an empty author are handled differently: the work title is still set, to
  // an empty text, while the creator is left out. The writer refuses a document whose title is
  // missing.
  score->Title = std::nullopt;
  score->Author = "";
  const Domain::ScorePartWise untitled = Export(*score);
  EXPECT_EQ(untitled.Work->WorkTitle, "") << "no title exports an empty one";
  EXPECT_FALSE(untitled.Identification->Creator) << "an empty author writes no creator";
  EXPECT_EQ(untitled.Identification->Encoding->Software, "Melodeck for Linux");
  EXPECT_EQ(untitled.Identification->Encoding->EncodingDate_Surrogate(), "2024-05-17");
}

// An XML parser turns a raw carriage return, alone or before a line feed, into a line feed. Only
// the character reference &#13; gets through, so the text must hold the reference and no raw
// carriage return.
TEST_F(MusicXmlScoreExporterTest, ACarriageReturnInATextSurvivesTheLineEnds) {
  const ScorePtr score = OneMeasureScore({MakeRest(4)});
  score->Title = "Two\rlines";
  score->Parts[0]->Name = "Violin\r\nI";
  score->Parts[0]->AbbreviatedName = "Vl.\rI";
  const std::string text = MusicXmlTextOf(*score);
  EXPECT_NE(text.find("<part-name>Violin&#13;\nI</part-name>"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const ScorePtr back = ThroughMusicXml(*score);
  EXPECT_EQ(back->Title, "Two\rlines");
  EXPECT_EQ(back->Parts[0]->Name, "Violin\r\nI");
  EXPECT_EQ(back->Parts[0]->AbbreviatedName, "Vl.\rI");
}

// Notes read from MIDI files have lengths no figure lasts; the written type, dot and time
// modification last them exactly, so the import, where the type wins, reads the same length.
TEST_F(MusicXmlScoreExporterTest, TypeDotAndRatioLastTheNotesLength) {
  // The expected values satisfy value = type length, times 1.5 if dotted, times normal / actual.
  // For 0.74 that is a dotted eighth, 0.75 * 74 / 75; for 1.25 a dotted quarter, 1.5 * 5 / 6; for
  // 1/480 a 64th, 1/16 * 1/30. An actual of 0 marks a case that needs no time modification.
  struct Case {
    float value;
    const char* type;
    int dots;
    int actual;
    int normal;
    // The figure is the note's own (a triplet keeps its bracket).
    bool asWritten;
  };
  const std::vector<Case> cases = {
      {1.0f / 480, "64th", 0, 30, 1, false},        {1.0f / 80, "64th", 0, 5, 1, false},
      {0.74f, "eighth", 1, 75, 74, false},          {341.0f / 1024, "eighth", 0, 512, 341, false},
      {1.25f, "quarter", 1, 6, 5, false},           {1.0f / 3, "eighth", 0, 3, 2, true},
      {0.75f, "eighth", 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The rest fills the measure up to four quarters, so it has an odd length of its own that must
    // survive too.
    const ScorePtr score = OneMeasureScore({MakeNote(c.value, Pitch(4, 0, 0)), MakeRest(4 - c.value)});
    const std::vector<Domain::Note> notes = NotesOf(Export(*score).Parts[0].Measures[0]);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].Type, c.type);
    EXPECT_EQ(notes[0].NDots, c.dots);
    // A plain dotted eighth is exact by itself, and a ratio here would be a needless change to the
    // notation.
    if (c.actual == 0) {
      EXPECT_FALSE(notes[0].TimeModification);
    } else {
      ASSERT_TRUE(notes[0].TimeModification);
      EXPECT_EQ(notes[0].TimeModification->ActualNotes, c.actual);
      EXPECT_EQ(notes[0].TimeModification->NormalNotes, c.normal);
      // The normal type repeats the note's own type, so the ratio is counted in that same figure.
      EXPECT_EQ(notes[0].TimeModification->NormalType, c.type);
    }
    if (!c.asWritten) {
      EXPECT_FALSE(notes[0].Notations && notes[0].Notations->Tuplet) << "a ratio of its own has no bracket";
    }

    const ScorePtr back = ThroughMusicXml(*score);
    const Measure& measure = *back->AllStaves[0]->Measures[0];
    ASSERT_EQ(measure.Count(), 2);
    // Durations alone could not pass this: 341/1024 of a quarter is 319.6875 divisions, which no
    // whole number holds. The exact length has to come back from type, dots and ratio.
    EXPECT_NEAR(measure.Notes[0]->Length.Value, c.value, 1e-6);
    EXPECT_NEAR(measure.Notes[1]->Length.Value, 4 - c.value, 1e-6);
    EXPECT_EQ(*measure.Notes[0]->Pitch, Pitch(4, 0, 0));
  }
}

// MusicXML octaves run from 0 to 9. A pitch one octave outside keeps its step, is written in the
// nearest allowed octave, and makes up the difference in its alter: F sharp in octave -1 becomes F
// in octave 0 with 1 - 12 = -11. The step's octave decides, not the sound: C flat in octave 0
// sounds below that octave but is written unchanged with alter -1.
TEST_F(MusicXmlScoreExporterTest, PitchesBeyondMusicXmlsOctavesKeepTheirSound) {
  struct Case {
    Pitch pitch;
    Domain::Pitch written;
  };
  // MIDI note 11 is B in octave -1; MIDI note 0 C in octave -1.
  const std::vector<Case> cases = {
      {Pitch(-1, 6, 0), {"B", -12, 0}}, {Pitch(-1, 0, 0), {"C", -12, 0}}, {Pitch(-1, 3, 1), {"F", -11, 0}},
      {Pitch(10, 0, 0), {"C", 12, 9}},  {Pitch(10, 1, -1), {"D", 11, 9}}, {Pitch(0, 0, -1), {"C", -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch.ToTotalSemitones());
    const ScorePtr score = OneMeasureScore({MakeNote(4, c.pitch)});
    EXPECT_EQ(NotesOf(Export(*score).Parts[0].Measures[0])[0].Pitch, c.written);
    // Compares semitones and not spellings, because the import may choose another step and alter
    // for the same sound.
    EXPECT_EQ(ThroughMusicXml(*score)->AllStaves[0]->Measures[0]->Notes[0]->Pitch->ToTotalSemitones(),
              c.pitch.ToTotalSemitones());
  }
  EXPECT_EQ(*ThroughMusicXml(*OneMeasureScore({MakeNote(4, Pitch(-1))})) ->AllStaves[0]->Measures[0]->Notes[0]->Pitch,
            Pitch(-1))
      << "a MIDI note read back is spelled as the MIDI import spells it";
  // B flat in octave -1 would need an alter of -1 - 12 = -13, and octaves -2 and 11 lie two
  // octaves outside. These throw instead of being written with a larger shift.
  for (const Pitch& pitch : {Pitch(-2, 6, 0), Pitch(-1, 6, -1), Pitch(11, 0, 0)}) {
    EXPECT_THROW((void)Export(*OneMeasureScore({MakeNote(4, pitch)})), MusicXmlFormatException);
  }
}

// Checks that brackets open on the first and close on the last note of a group, and that rounded
// durations still add up. A seventh of 960 is 137.14, so six septuplet notes get 137 and the last
// one 138: 6 * 137 + 138 = 960. Without that remainder the following notes would start one
// division early.
TEST_F(MusicXmlScoreExporterTest, TupletBracketsAndDurations) {
  struct Case {
    const char* name;
    std::vector<NotePtr> notes;
    TimeSignature time;
    std::vector<int> durations;
    std::vector<std::string> brackets;  // per note: "start", "stop" or ""
  };
  std::vector<NotePtr> sextuplets, septuplets, duplets;
  for (int i = 0; i < 6; ++i) sextuplets.push_back(Tuplet(1.0f / 6, 4, 6));
  sextuplets.push_back(MakeRest(3));
  for (int i = 0; i < 7; ++i) septuplets.push_back(Tuplet(1.0f / 7, 4, 7));
  septuplets.push_back(MakeRest(3));
  // Two duplet eighths of 0.75 and a dotted quarter of 1.5 make the 3 quarters of a 6/8 measure.
  duplets = {Tuplet(0.75f, 3, 2), Tuplet(0.75f, 3, 2), MakeNote(1.5f, Pitch(4, 1, 0))};
  const std::vector<Case> cases = {
      {"sextuplets", sextuplets, TimeSignature(4, 4), {160, 160, 160, 160, 160, 160, 2880},
       {"start", "", "", "", "", "stop", ""}},
      {"septuplets", septuplets, TimeSignature(4, 4), {137, 137, 137, 137, 137, 137, 138, 2880},
       {"start", "", "", "", "", "", "stop", ""}},
      {"duplets in compound time", duplets, TimeSignature(6, 8), {720, 720, 1440}, {"start", "stop", ""}},
  };
  for (const Case& c : cases) {
    const auto notes = NotesOf(Export(*OneMeasureScore(c.notes, c.time)).Parts[0].Measures[0]);
    ASSERT_EQ(notes.size(), c.durations.size()) << c.name;
    for (size_t i = 0; i < notes.size(); ++i) {
      EXPECT_EQ(notes[i].Duration, c.durations[i]) << c.name << " " << i;
      // A note without a tuplet reads as an empty text, so the expected brackets line up with the
      // notes one to one, rests included.
      const std::string bracket = notes[i].Notations && notes[i].Notations->Tuplet ? *notes[i].Notations->Tuplet->Type : "";
      EXPECT_EQ(bracket, c.brackets[i]) << c.name << " " << i;
    }
  }
  const auto septuplet = NotesOf(Export(*OneMeasureScore(septuplets)).Parts[0].Measures[0]);
  // The model's ratio was given as 4, 7 and is written as 7 actual in the time of 4 normal notes,
  // so the order turns round.
  EXPECT_EQ(septuplet[0].TimeModification, (Domain::TimeModification{7, 4, "16th"}));
  EXPECT_EQ(septuplet[0].Notations->Tuplet, (Domain::Tuplet{"start", 1, std::nullopt, true}));
}

// Two triplet eighths are followed by an ordinary quarter, so the group never reaches its third
// note. The stop has to fall on the second one; otherwise the bracket would stay open or reach a
// note that is no tuplet.
TEST_F(MusicXmlScoreExporterTest, AnIncompleteTupletGroupClosesOnItsLastTupletNote) {
  const auto notes = NotesOf(Export(*OneMeasureScore({Tuplet(1.0f / 3, 2, 3), Tuplet(1.0f / 3, 2, 3),
                                                      MakeNote(1, Pitch(4, 1, 0)), MakeRest(2)}))
                                 .Parts[0]
                                 .Measures[0]);
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[0].Notations->Tuplet->Type, "start");
  EXPECT_EQ(notes[1].Notations->Tuplet->Type, "stop");
  EXPECT_FALSE(notes[2].Notations);
}

// An accidental is written when the pitch differs from what is in force for that step and octave,
// which is the key at first and then the last note in the measure. In G, F sharp needs none, F
// natural gets "natural", and the next F sharp gets "sharp"; F sharp an octave higher still
// follows the key. Double alterations write no accidental, yet they count as in force: the F
// natural after F double sharp gets its "natural".
TEST_F(MusicXmlScoreExporterTest, AccidentalsFollowTheKeyAndTheMeasure) {
  struct Case {
    const char* name;
    int fifths;
    std::vector<Pitch> pitches;
    std::vector<std::optional<std::string>> accidentals;
  };
  const std::vector<Case> cases = {
      {"F sharp in G", 1, {Pitch(4, 3, 1), Pitch(4, 3, 0), Pitch(4, 3, 1), Pitch(5, 3, 1)},
       {std::nullopt, "natural", "sharp", std::nullopt}},
      {"B flat in F", -1, {Pitch(4, 6, -1), Pitch(4, 6, 0)}, {std::nullopt, "natural"}},
      {"C sharp in C", 0, {Pitch(4, 0, 1), Pitch(4, 0, 1), Pitch(5, 0, 1), Pitch(4, 0, 0)},
       {"sharp", std::nullopt, "sharp", "natural"}},
      {"double alterations", 0, {Pitch(4, 3, 2), Pitch(4, 3, 0), Pitch(4, 1, -2)}, {std::nullopt, "natural", std::nullopt}},
  };
  for (const Case& c : cases) {
    std::vector<NotePtr> notes;
    // The notes share the four quarters equally, so the three notes of the last case last 4/3
    // each.
    for (const Pitch& pitch : c.pitches) notes.push_back(MakeNote(4.0f / static_cast<float>(c.pitches.size()), pitch));
    ScorePtr score = OneMeasureScore(notes);
    score->AllStaves[0]->Measures[0]->KeySignature = KeySignature(KeySignatureMode::Major, c.fifths);
    const auto written = NotesOf(Export(*score).Parts[0].Measures[0]);
    for (size_t i = 0; i < c.accidentals.size(); ++i) EXPECT_EQ(written[i].Accidental, c.accidentals[i]) << c.name << " " << i;
  }
}

TEST_F(MusicXmlScoreExporterTest, BeamsAndStems) {
  // Eighths beamed by beats; the second pair lies mostly below the middle line: both stems go up,
  // the high last one's too.
  const auto low = NotesOf(Export(*OneMeasureScore({MakeNote(0.5f, Pitch(4, 0, 0)), MakeNote(0.5f, Pitch(4, 1, 0)),
                                                    MakeNote(0.5f, Pitch(4, 2, 0)), MakeNote(0.5f, Pitch(5, 2, 0)),
                                                    MakeNote(2, Pitch(5, 0, 0))}))
                               .Parts[0]
                               .Measures[0]);
  // Counted from B4 on the middle line, E4 lies four steps below and E5 three above. The farther
  // note decides for the whole pair, so E5 has its stem up, where alone it would point down.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(low[i].Stem, "up") << i;
  EXPECT_EQ(low[4].Stem, "down") << "a note outside the groups by its own pitch";
  // The four eighths give two pairs and not one group of four, since a beam ends with its beat.
  EXPECT_EQ(low[0].Beams, (std::vector<Domain::Beam>{{1, "begin"}}));
  EXPECT_EQ(low[1].Beams, (std::vector<Domain::Beam>{{1, "end"}}));
  EXPECT_EQ(low[2].Beams, (std::vector<Domain::Beam>{{1, "begin"}}));
  EXPECT_EQ(low[3].Beams, (std::vector<Domain::Beam>{{1, "end"}}));

  const auto hooks = NotesOf(Export(*OneMeasureScore({MakeNote(0.25f, Pitch(5, 0, 0)), MakeNote(0.75f, Pitch(5, 1, 0)),
                                                      MakeNote(0.75f, Pitch(5, 2, 0)), MakeNote(0.25f, Pitch(5, 1, 0)),
                                                      MakeRest(2)}))
                                 .Parts[0]
                                 .Measures[0]);
  // The first beam joins both notes, but only the sixteenth has a second one. With no neighbour to
  // join, it becomes a hook pointing into the group: forward on the first note, backward on the
  // last.
  EXPECT_EQ(hooks[0].Beams, (std::vector<Domain::Beam>{{1, "begin"}, {2, "forward hook"}}));
  EXPECT_EQ(hooks[3].Beams, (std::vector<Domain::Beam>{{1, "end"}, {2, "backward hook"}}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(hooks[i].Stem, "down") << i;
  EXPECT_FALSE(hooks[4].Stem) << "rests get no stem";

  const auto chord = NotesOf(
      Export(*OneMeasureScore({MakeChord(4, {Pitch(4, 0, 0), Pitch(4, 4, 0)})})).Parts[0].Measures[0]);
  // Each chord tone becomes a document note of its own, and the ones after the first carry the
  // chord flag. Counting document notes is therefore not counting the model's notes.
  ASSERT_EQ(chord.size(), 2u);
  EXPECT_FALSE(chord[0].Stem) << "whole notes get no stem";
  EXPECT_TRUE(chord[1].IsChordTone);
  EXPECT_EQ(chord[0].Pitch->Step, "G") << "the chord's highest note first";
}

TEST_F(MusicXmlScoreExporterTest, ModelTypesHaveTheirMusicXmlNames) {
  struct Case {
    LengthType type;
    const char* name;
  };
  for (const Case& c : {Case{LengthType::TwoHundredFiftySixth, "256th"}, Case{LengthType::HundredTwentyEighth, "128th"},
                        Case{LengthType::SixtyFourth, "64th"}, Case{LengthType::ThirtySecond, "32nd"},
                        Case{LengthType::Sixteenth, "16th"}, Case{LengthType::Eighth, "eighth"},
                        Case{LengthType::Quarter, "quarter"}, Case{LengthType::Half, "half"},
                        Case{LengthType::Whole, "whole"}, Case{LengthType::Breve, "breve"},
                        Case{LengthType::Longa, "long"}, Case{LengthType::Maxima, "maxima"}}) {
    // These are the names MusicXML fixes for its type element, so Longa is "long" while Maxima and
    // Breve keep theirs.
    EXPECT_EQ(MusicXmlScoreExporter::GetXmlTypeStringFromLengthType(c.type), c.name);
  }
  // LengthType::None has no name to write, and steps run from 0 for C to 6 for B, so 7 is the
  // first one refused.
  EXPECT_THROW((void)MusicXmlScoreExporter::GetXmlTypeStringFromLengthType(LengthType::None), MusicXmlFormatException);
  EXPECT_EQ(MusicXmlScoreExporter::toneToToneName(0), 'C');
  EXPECT_EQ(MusicXmlScoreExporter::toneToToneName(6), 'B');
  EXPECT_THROW((void)MusicXmlScoreExporter::toneToToneName(7), MusicXmlFormatException);
}

// Uses a two-staff part and a one-staff part to show what is written per part, per staff, and only
// once for the score.
TEST_F(MusicXmlScoreExporterTest, StavesTemposAndBackups) {
  const TimeSignature common(4, 4);
  std::vector<MeasurePtr> upper = {MakeMeasure(common, {MakeNote(4, Pitch(5, 0, 0))}),
                                   MakeMeasure(common, {MakeNote(4, Pitch(5, 0, 0))})};
  std::vector<MeasurePtr> lower = {MakeMeasure(common, {MakeRest(4)}), MakeMeasure(common, {MakeRest(4)})};
  // Both staves get the new tempo, and so does the second part below, so the measure has one tempo
  // throughout the score.
  upper[1]->Bpm = lower[1]->Bpm = 90;
  ScorePtr score = ScoreOf({upper, lower});
  auto second = std::make_shared<Part>();
  auto staff = std::make_shared<Staff>();
  staff->Measures = {MakeMeasure(common, {MakeRest(4)}), MakeMeasure(common, {MakeRest(4)})};
  staff->Measures[1]->Bpm = 90;
  second->Staves.push_back(staff);
  score->Parts.push_back(second);
  // The part was added directly to Parts, so the flat staff list has to be rebuilt to take in its
  // staff.
  score->UpdateAllStavesList();

  Domain::ScorePartWise document = Export(*score);
  const auto& first = document.Parts[0].Measures;
  EXPECT_EQ(first[0].Attributes->front().NStaves, 2);
  EXPECT_EQ(first[0].Attributes->front().Divisions, 960);
  EXPECT_EQ(first[0].Directions->front().DirectionType->Metronome->PerMinute, "120");
  EXPECT_EQ(first[1].Directions->front().Sound->tempo, 90) << "a direction where the tempo changes";
  EXPECT_FALSE(first[1].Attributes) << "nothing changes in measure 2";
  EXPECT_FALSE(document.Parts[1].Measures[0].Directions) << "tempo only in the first part";
  // A single-staff part has 0 here and on its notes, in place of 1; the part with two staves
  // numbers its notes 1 and 2.
  EXPECT_EQ(document.Parts[1].Measures[0].Attributes->front().NStaves, 0);
  const auto& elements = first[0].MeasureElements;
  // The upper staff comes first, then a backup of 4 * 960 = 3840 to return to the start of the
  // measure, then the lower staff. Without the backup the lower staff would follow the upper one
  // in time.
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(std::get<Domain::Note>(elements[0]).Staff, 1);
  EXPECT_EQ(std::get<Domain::Backup>(elements[1]).Duration, 3840);
  EXPECT_EQ(std::get<Domain::Note>(elements[2]).Staff, 2);
  EXPECT_EQ(std::get<Domain::Note>(document.Parts[1].Measures[0].MeasureElements[0]).Staff, 0);

  // A staff measure without notes, which the model never holds, is followed by no backup.
  score->AllStaves[0]->Measures[0]->Notes.clear();
  // The references taken above point into the old document, so after this assignment the new one
  // is read from its root.
  document = Export(*score);
  // Only the lower staff's rest is left. A backup here would have length 0, which the writer
  // refuses.
  ASSERT_EQ(document.Parts[0].Measures[0].MeasureElements.size(), 1u);
}

// Covers a repeat with two endings, left barline before right in each measure. The first ending
// closes with "stop" because a backward repeat ends it; the second has no repeat after it and
// closes with "discontinue".
TEST_F(MusicXmlScoreExporterTest, BarlinesOfRepeatsAndEndings) {
  const TimeSignature common(4, 4);
  std::vector<MeasurePtr> measures;
  for (int m = 0; m < 4; ++m) measures.push_back(MakeMeasure(common, {MakeRest(4)}));
  measures[0]->HasRepeatStart = true;
  measures[1]->RepeatEndingNumber = 1;
  measures[1]->HasRepeatEnd = true;
  measures[2]->RepeatEndingNumber = 2;
  const auto xmlMeasures = Export(*ScoreOf({measures})).Parts[0].Measures;
  using B = Domain::Barline;
  EXPECT_EQ(*xmlMeasures[0].Barlines, (std::vector<B>{{"left", "heavy-light", std::nullopt, Domain::BarlineRepeat{"forward"}}}));
  EXPECT_EQ(*xmlMeasures[1].Barlines,
            (std::vector<B>{{"left", std::nullopt, Domain::BarlineEnding{1, "start"}, std::nullopt},
                            {"right", "light-heavy", Domain::BarlineEnding{1, "stop"}, Domain::BarlineRepeat{"backward"}}}));
  EXPECT_EQ(*xmlMeasures[2].Barlines,
            (std::vector<B>{{"left", std::nullopt, Domain::BarlineEnding{2, "start"}, std::nullopt},
                            {"right", std::nullopt, Domain::BarlineEnding{2, "discontinue"}, std::nullopt}}));
  EXPECT_EQ(*xmlMeasures[3].Barlines, (std::vector<B>{{"right", "light-heavy", std::nullopt, std::nullopt}}))
      << "the last measure closes the score";

  // With no repeat start before it, the first ending still stops: the export begins as if a start
  // had been met.
  measures[0]->HasRepeatStart = false;
  const auto withoutStart = Export(*ScoreOf({measures})).Parts[0].Measures;
  // The list is present but empty, which is not the same as having no list.
  EXPECT_EQ(*withoutStart[0].Barlines, std::vector<B>{});
  EXPECT_EQ(withoutStart[1].Barlines->back().Ending, (Domain::BarlineEnding{1, "stop"}));
  EXPECT_EQ(withoutStart[2].Barlines->back().Ending, (Domain::BarlineEnding{2, "discontinue"}));
}

// A score without parts, one without measures, and one whose clef has no type are refused. For the
// clef only some standard exception is required, not a particular type.
TEST_F(MusicXmlScoreExporterTest, ScoresThatCannotBeMusicXmlAreRefused) {
  EXPECT_THROW((void)Export(Score(std::vector<PartPtr>{})), MusicXmlFormatException);
  const ScorePtr noMeasures = ScoreOf({{}});
  EXPECT_THROW((void)Export(*noMeasures), MusicXmlFormatException);
  const ScorePtr noClef = OneMeasureScore({MakeRest(4)});
  noClef->AllStaves[0]->Measures[0]->Clef = Clef(ClefType::None, 0);
  EXPECT_THROW((void)Export(*noClef), std::exception);
}

}  // namespace
