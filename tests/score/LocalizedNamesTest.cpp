/*
 * Checks that key signatures, clefs, lengths, tuplets and instruments get their text from the
 * loaded language sheet, and that bad values end in a known message or an empty result. Names
 * depend on two pieces of shared state, the sheet held by Language and the note naming in
 * UserSettings::Active, so a test sets what it needs before asking for a name. The fixture does
 * this for the first two tests, while the later two load and unload sheets themselves. The last
 * test guards the sheets rather than the code, by looking up the ids the model uses in the sheet
 * of each enabled language.
 */
#include <gtest/gtest.h>

#include "framework/Language.h"
#include "framework/LanguageConfiguration.h"
#include "framework/LanguageTypeExtensions.h"
#include "framework/settings/UserSettings.h"
#include "score/ArgumentException.h"
#include "score/ClefTypeLocalizedExtensions.h"
#include "score/KeySignatureLocalizedExtensions.h"
#include "score/KeySignatureModeLocalizedExtensions.h"
#include "score/LengthTypeLocalizedExtensions.h"
#include "score/ModelText.h"
#include "score/PartInstrumentTypeExtensions.h"
#include "score/Score.h"
#include "score/TupletTypeLocalizedExtensions.h"
#include "score/changes/NoteTooShortException.h"
#include "support/LogCapture.h"

using namespace melodeck;

namespace {

class LocalizedNamesTest : public ::testing::Test {
 protected:
  // Tests here switch sheet and note naming halfway, so both are set again before each one;
  // otherwise a result would depend on which test ran before.
  void SetUp() override {
    Language::Load(LanguageZone::en_gb, true);
    UserSettings::Active = std::make_shared<UserSettings>();
    UserSettings::Active->SetNoteNames(NoteNames::CDEFGAB);
  }
  // Drops the settings but leaves the last sheet loaded, so a test outside this fixture can't
  // assume that no language is active.
  void TearDown() override { UserSettings::Active.reset(); }
};

// Turns a thrown ArgumentException into its text, so one EXPECT_EQ checks both that the call fails
// and what it says. A call that succeeds gives "no error", which matches no expected message, and
// an exception of another type passes through and fails the test.
template <class F>
std::string ErrorOf(F call) {
  try {
    call();
  } catch (const ArgumentException& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(LocalizedNamesTest, KeyNamesFollowTheTableAndNoteNames) {
  using KS = KeySignature;
  const auto M = KeySignatureMode::Major, m = KeySignatureMode::Minor;
  // Fifths count steps from C in major and from A in minor, so minor runs three steps ahead: major
  // 6 walks C, G, D, A, E, B to F sharp, and minor 3 walks A, E, B to the same tonic. Negative
  // counts walk the other way, down to C flat at -7.
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, 6)), "F sharp");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 3)), "F sharp");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, -7)), "C flat");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 7)), "A sharp");
  // Seven sharps still have a name above; one step further must throw instead of reading past the
  // table, and the message carries the whole key signature.
  EXPECT_EQ(ErrorOf([&] { (void)KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 8)); }),
            "ToLocalizedFifthsName called with [Mode: Minor, Fifths: 8]");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "D minor");

  // German with letters and B: minor tonics are lower-cased, major ones never.
  Language::Load(LanguageZone::de_de, true);
  // The mode word is read from the sheet, so these lines pin down the order, the hyphen and the
  // case of the tonic without depending on the translation.
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "d-" + Language::Get("minor"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(M, -1)), "F-" + Language::Get("major"));
  // Solfège with the switch off keeps the case; the tonic follows the naming system.
  UserSettings::Active->SetNoteNames(NoteNames::DoReMiFaSolLaSi);
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "Re-" + Language::Get("minor"));
  UserSettings::Active->SetNoteNames(NoteNames::CDEFGAH);
  // In this naming B flat is written "B" and B natural "H". Two flats in major give B flat and
  // five sharps give B natural, so the pair shows that the two are not mixed up.
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, -2)), "B");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, 5)), "H");
}

TEST_F(LocalizedNamesTest, ModesClefsLengthsTuplets) {
  EXPECT_EQ(KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(KeySignatureMode::Minor), "minor");
  // The cast makes a value that is neither Major nor Minor. The message has its number appended
  // directly, hence no space before the 2.
  EXPECT_EQ(ErrorOf([] { (void)KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(static_cast<KeySignatureMode>(2)); }),
            "Invalid Key Signature Mode2");
  EXPECT_EQ(ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::Bass), Language::Get("clef-bass"));
  EXPECT_EQ(ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::MezzoSoprano), Language::Get("clef-mezzo-soprano"));
  EXPECT_EQ(ErrorOf([] { (void)ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::None); }), "Unknown ClefType None");
  EXPECT_EQ(LengthTypeLocalizedExtensions::GetName(LengthType::Quarter), Language::Get("length-quarter"));
  // None is an ordinary length with its own text, unlike the None of clefs and tuplets, which
  // throws.
  EXPECT_EQ(LengthTypeLocalizedExtensions::GetName(LengthType::None), Language::Get("length-none"));
  // An unknown length gives an empty optional instead of an exception, so callers of GetName must
  // check for a value.
  EXPECT_FALSE(LengthTypeLocalizedExtensions::GetName(static_cast<LengthType>(13)).has_value());
  EXPECT_EQ(TupletTypeLocalizedExtensions::ToLocalizedName(TupletType::Triplet), Language::Get("triplet"));
  EXPECT_EQ(ErrorOf([] { (void)TupletTypeLocalizedExtensions::ToLocalizedName(TupletType::None); }), "Wrong TupletType None");
  // One key for each sign of the fifths count: above zero gives the sharp, below zero the flat,
  // and the default key the natural.
  const KeySignature sharp(KeySignatureMode::Major, 2), flat(KeySignatureMode::Major, -1), none;
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(sharp), Language::Get("accidental-sharp"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(flat), Language::Get("accidental-flat"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(none), Language::Get("accidental-natural"));
}

// The model's texts come from the loaded sheet through the lookup that loading installs.
TEST(ModelTextFromLanguageTest, TheModelsTextsComeFromTheLoadedSheet) {
  // Earlier tests may have left a sheet loaded. With none, the name must still come out in English
  // rather than empty.
  Language::Unload();
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Viola), "Viola");
  Language::Load(LanguageZone::de_de, true);
  // The part name is expected in German because that sheet is active when the score is asked for.
  EXPECT_EQ(Score::GetInitializedScore()->Parts[0]->Name, "Akustischer Flügel");
  // With false the plain message id is used, not the one ending in "-with-approximately", and the
  // value goes in as "0.5" where the text has {0}.
  EXPECT_EQ(NoteTooShortException(0.5f, false).exceptionString,
            ModelText::Replace(Language::Get("msg-note-too-short"), 0, "0.5"));
  Language::Load(LanguageZone::en_gb, true);
  // The text differs from the enumerator's name, so this passes just when the sheet is really
  // consulted; "Viola" above could not tell the two apart.
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Contrabass), "Double Bass");
  Language::Load(LanguageZone::zh_cn, true);
  EXPECT_EQ(PartInstrumentTypeExtensions::ToLocalizedName(PartInstrumentType::Violin), "小提琴");
  Language::Unload();
}

// Every text id the model uses is in every offered sheet.
TEST(ModelTextIdsTest, EveryOfferedSheetHoldsTheModelsIds) {
  std::vector<std::string> ids{"major", "minor", "accidental-sharp", "accidental-flat", "accidental-natural",
                               "msg-note-too-short", "msg-note-too-short-with-approximately"};
  // The ids are built from the enumerators' own names for the values 0 to 129, so renaming an
  // instrument also means renaming its id in the sheets.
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
  // A note naming system needs two entries, a format and a lower-case switch, so the four systems
  // add eight ids.
  for (const char* system : {"cdeb", "cdeh", "doremisi", "doremiti"}) {
    ids.push_back(std::string("key-signature-format-") + system);
    ids.push_back(std::string("key-signature-lowercase-minor-") + system);
  }
  // Must exist before the first Load, so that warnings from loading any of the sheets are in the
  // count checked after the loop.
  testing_support::LogCapture logs;
  for (LanguageZone zone : LanguageConfiguration::GetEnabledLanguages()) {
    // Adds the zone to failure messages, since the ids alone would not tell which sheet lacks an
    // entry.
    SCOPED_TRACE(LanguageTypeExtensions::ToZoneName(zone));
    Language::Load(zone, true);
    for (const auto& id : ids) {
      std::string text;
      // TryGet reports a missing id through its result, and EXPECT lets the loop go on, so one run
      // lists the gaps of all sheets.
      EXPECT_TRUE(Language::TryGet(id, text)) << id;
      if (id.starts_with("msg-")) {
        // Without the placeholder the note length would silently vanish from the translated
        // message.
        EXPECT_NE(text.find("{0}"), std::string::npos) << id;
      }
      if (id.starts_with("key-signature-format-")) {
        // A key name is put together from tonic and mode, so a format missing either placeholder
        // would lose one of them.
        EXPECT_NE(text.find("{0}"), std::string::npos);
        EXPECT_NE(text.find("{1}"), std::string::npos);
      }
      if (id.starts_with("key-signature-lowercase-minor-")) {
        // The switch is stored as text, and a translated word such as "yes" would not be a valid
        // setting.
        EXPECT_TRUE(text == "0" || text == "1") << id;
      }
    }
  }
  EXPECT_EQ(logs.Count(engine::LogType::Warning), 0);
  Language::Unload();
}

}  // namespace
