#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "framework/CsvReader.h"
#include "framework/Language.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "score/ArgumentException.h"
#include "score/ClefType.h"
#include "score/LengthType.h"
#include "score/Part.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/support/ScoreBuilders.h"
#include "score/support/ScoreInvariants.h"
#include "support/TestEnvironment.h"

using namespace melodeck;
using namespace score_test;

namespace {

TEST(PartTest, CopiesAreDeepAndEqualityCoversNamesAndSwitches) {
  PartPtr part = MakePart("Violin", {MakeStaff(TimeSignature(2, 4), 2, {MakeNote(1, Pitch(4, 0, 0)), MakeRest(1)})});
  part->Instrument = PartInstrumentType::Violin;
  PartPtr copy = std::make_shared<Part>(*part);
  EXPECT_EQ(*copy, *part);
  EXPECT_NE(copy->Staves[0], part->Staves[0]);
  EXPECT_NE(copy->Staves[0]->Measures[1], part->Staves[0]->Measures[1]);
  EXPECT_NE(copy->Staves[0]->Measures[1]->Notes[0], part->Staves[0]->Measures[1]->Notes[0]);
  EXPECT_TRUE(StaffIsValid(*copy->Staves[0]));

  copy->IsUnmuted = false;
  EXPECT_FALSE(*copy == *part);
  copy->IsUnmuted = true;
  copy->AbbreviatedName = "";
  EXPECT_FALSE(*copy == *part);
  part->AbbreviatedName = "";
  EXPECT_EQ(*copy, *part);
  auto copies = Part::CopyParts({part, copy});
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], part);
  EXPECT_EQ(*copies[0], *part);
}

TEST(PartInstrumentTest, DefaultStaves) {
  struct Case { PartInstrumentType type; std::vector<Clef> clefs; };
  const Clef treble(ClefType::Treble, 0), bass(ClefType::Bass, 0);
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
    SCOPED_TRACE(EnumName(c.type));
    auto infos = PartInstrumentTypeExtensions::ToStavesInfo(c.type);
    ASSERT_EQ(infos.size(), c.clefs.size());
    for (size_t i = 0; i < infos.size(); ++i) {
      EXPECT_EQ(infos[i].Clef, c.clefs[i]);
      EXPECT_EQ(infos[i].KeySignature, KeySignature(KeySignatureMode::Major, 0));
    }
  }
  try {
    (void)PartInstrumentTypeExtensions::ToStavesInfo(static_cast<PartInstrumentType>(130));
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Unknown Instrument : 130");
  }
  EXPECT_EQ(EnumName(PartInstrumentType::Gunshot), "Gunshot");
  EXPECT_EQ(static_cast<int>(PartInstrumentType::Gunshot), 127);
  EXPECT_EQ(static_cast<int>(PartInstrumentType::SolfegeVoice), 129);
}

TEST(PartInstrumentTest, LocalizedNames) {
  Language::Unload();
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Viola), "Viola");
  Language::Load(LanguageZone::en_gb, true);
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Contrabass), "Double Bass");
  Language::Load(LanguageZone::zh_cn, true);
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Violin), "小提琴");
  Language::Unload();
}

// Every text id the model uses is in every offered sheet.
TEST(ModelTextIdsTest, EveryOfferedSheetHoldsTheModelsIds) {
  std::vector<std::string> ids{"major", "minor", "accidental-sharp", "accidental-flat", "accidental-natural",
                               "msg-note-too-short", "msg-note-too-short-with-approximately"};
  for (int i = 0; i < 130; ++i) ids.push_back("instrument-" + EnumName(static_cast<PartInstrumentType>(i)));
  for (const char* clef : {"treble", "french-violin", "bass", "baritone-f", "sub-bass", "alto", "tenor", "baritone-c",
                           "mezzo-soprano", "soprano"}) {
    ids.push_back(std::string("clef-") + clef);
  }
  for (const char* length : {"two-hundred-fifty-sixth", "hundred-twenty-eighth", "sixty-fourth", "thirty-second",
                             "sixteenth", "eighth", "quarter", "half", "whole", "breve", "longa", "maxima", "none"}) {
    ids.push_back(std::string("length-") + length);
  }
  for (const char* tuplet : {"duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet", "octuplet",
                             "nonuplet"}) {
    ids.push_back(tuplet);
  }
  for (const char* system : {"cdeb", "cdeh", "doremisi", "doremiti"}) {
    ids.push_back(std::string("key-signature-format-") + system);
    ids.push_back(std::string("key-signature-lowercase-minor-") + system);
  }
  testing_support::LogCapture logs;
  for (LanguageZone zone : LanguageConfiguration::GetEnabledLanguages()) {
    SCOPED_TRACE(LanguageTypeExtensions::ToZoneName(zone));
    Language::Load(zone, true);
    for (const auto& id : ids) {
      std::string text;
      EXPECT_TRUE(Language::TryGet(id, text)) << id;
      if (id.starts_with("msg-")) {
        EXPECT_NE(text.find("{0}"), std::string::npos) << id;
      }
      if (id.starts_with("key-signature-format-")) {
        EXPECT_NE(text.find("{0}"), std::string::npos);
        EXPECT_NE(text.find("{1}"), std::string::npos);
      }
      if (id.starts_with("key-signature-lowercase-minor-")) {
        EXPECT_TRUE(text == "0" || text == "1") << id;
      }
    }
  }
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 0);
  Language::Unload();
}

}  // namespace
