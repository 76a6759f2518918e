/*
 * Checks copying and comparing of whole parts, and the tables that give an instrument its default
 * staves and its displayed name. The copy tests go down from part to note, because sharing at any
 * level would let an edit of one part show up in the other. The instrument tests compare clefs in
 * staff order, cover a value outside the enum, and read names with and without a replaced text.
 */
#include <gtest/gtest.h>

#include <set>

#include "score/ArgumentException.h"
#include "score/ClefType.h"
#include "score/LengthType.h"
#include "score/Part.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/support/ScopedModelText.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"

using namespace melodeck;
using namespace score_test;

namespace {

TEST(PartTest, CopiesAreDeepAndEqualityCoversNamesAndSwitches) {
  PartPtr part = MakePart("Violin", {MakeStaff(TimeSignature(2, 4), 2, {MakeNote(1, Pitch(4, 0, 0)), MakeRest(1)})});
  part->Instrument = PartInstrumentType::Violin;
  PartPtr copy = std::make_shared<Part>(*part);
  EXPECT_EQ(*copy, *part);
  // Checked at staff, measure and note level, since a copy that is deep at one level could still
  // share objects further down.
  EXPECT_NE(copy->Staves[0], part->Staves[0]);
  EXPECT_NE(copy->Staves[0]->Measures[1], part->Staves[0]->Measures[1]);
  EXPECT_NE(copy->Staves[0]->Measures[1]->Notes[0], part->Staves[0]->Measures[1]->Notes[0]);
  EXPECT_TRUE(StaffIsValid(*copy->Staves[0]));

  copy->IsUnmuted = false;
  EXPECT_FALSE(*copy == *part);
  copy->IsUnmuted = true;
  copy->AbbreviatedName = "";
  // The mute switch is back to its old value, so the abbreviated name alone makes the parts
  // differ. Giving the original the same name makes them equal again.
  EXPECT_FALSE(*copy == *part);
  part->AbbreviatedName = "";
  EXPECT_EQ(*copy, *part);
  // The result keeps the order of the input but holds new parts.
  auto copies = Part::CopyParts({part, copy});
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], part);
  EXPECT_EQ(*copies[0], *part);
}

TEST(PartInstrumentTest, DefaultStaves) {
  // One clef per expected staff, from top to bottom, so two clefs also mean a part with two
  // staves.
  struct Case { PartInstrumentType type; std::vector<Clef> clefs; };
  const Clef treble(ClefType::Treble, 0), bass(ClefType::Bass, 0);
  // Similar names do not imply the same clef: Trumpet expects treble and MutedTrumpet bass. A rule
  // by instrument family would not pass this table.
  for (const Case& c : {Case{PartInstrumentType::AcousticGrandPiano, {treble, bass}},
                        Case{PartInstrumentType::Celesta, {treble, bass}},
                        Case{PartInstrumentType::Glockenspiel, {treble}},
                        Case{PartInstrumentType::Accordion, {treble, bass}},
                        Case{PartInstrumentType::OrchestralHarp, {treble, bass}},
                        Case{PartInstrumentType::BrassSection, {treble, bass}},
                        Case{PartInstrumentType::AcousticGuitarNylon, {treble}},
                        Case{PartInstrumentType::ElectricGuitarClean, {Clef(ClefType::Treble, -1)}},
                        Case{PartInstrumentType::Shamisen, {Clef(ClefType::Treble, -1)}},
                        Case{PartInstrumentType::SynthBass2, {bass}},
                        Case{PartInstrumentType::Cello, {bass}},
                        Case{PartInstrumentType::Timpani, {bass}},
                        Case{PartInstrumentType::MutedTrumpet, {bass}},
                        Case{PartInstrumentType::Trumpet, {treble}},
                        Case{PartInstrumentType::Bassoon, {bass}},
                        Case{PartInstrumentType::Viola, {Clef(ClefType::Alto, 0)}},
                        Case{PartInstrumentType::Recorder, {Clef(ClefType::Treble, 1)}},
                        Case{PartInstrumentType::Ocarina, {Clef(ClefType::Treble, 1)}},
                        Case{PartInstrumentType::Drums, {treble}},
                        Case{PartInstrumentType::SolfegeVoice, {treble}}}) {
    // Adds the instrument's name to failure messages, as the loop would not show which case
    // failed.
    SCOPED_TRACE(EnumName(c.type));
    auto infos = PartInstrumentTypeExtensions::ToStavesInfo(c.type);
    // Has to be an ASSERT, because the loop below indexes the expected clefs by the size of the
    // actual result.
    ASSERT_EQ(infos.size(), c.clefs.size());
    for (size_t i = 0; i < infos.size(); ++i) {
      EXPECT_EQ(infos[i].Clef, c.clefs[i]);
      // The key is a plain default here. When a part is added to an existing score, the measures
      // end up with that score's keys instead.
      EXPECT_EQ(infos[i].KeySignature, KeySignature(KeySignatureMode::Major, 0));
    }
  }
  // 130 is one past SolfegeVoice, the last value used here. It has no name to print, so the
  // message shows the number.
  try {
    (void)PartInstrumentTypeExtensions::ToStavesInfo(static_cast<PartInstrumentType>(130));
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Unknown Instrument : 130");
  }
  EXPECT_EQ(EnumName(PartInstrumentType::Gunshot), "Gunshot");
  // Pins the numbers behind the names; inserting an instrument earlier in the enum would shift
  // them and fail here.
  EXPECT_EQ(static_cast<int>(PartInstrumentType::Gunshot), 127);
  EXPECT_EQ(static_cast<int>(PartInstrumentType::SolfegeVoice), 129);
}

TEST(PartInstrumentTest, LocalizedNamesComeThroughTheTextLookup) {
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Viola), "Viola");
  // The key is "instrument-" followed by the enum name. The replacement text lasts until the end
  // of this test, and the name is looked up at the time of the call, so it takes effect at once.
  ScopedModelText texts({{"instrument-Violin", "Geige"}});
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Violin), "Geige");
}

}  // namespace
