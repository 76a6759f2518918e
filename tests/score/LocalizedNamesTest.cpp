#include <gtest/gtest.h>

#include "framework/Language.h"
#include "framework/settings/UserSettings.h"
#include "score/ArgumentException.h"
#include "score/ClefTypeLocalizedExtensions.h"
#include "score/KeySignatureLocalizedExtensions.h"
#include "score/KeySignatureModeLocalizedExtensions.h"
#include "score/LengthTypeLocalizedExtensions.h"
#include "score/TupletTypeLocalizedExtensions.h"

using namespace melodeck;

namespace {

class LocalizedNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Language::Load(LanguageZone::en_gb, true);
    UserSettings::Active = std::make_shared<UserSettings>();
    UserSettings::Active->SetNoteNames(NoteNames::CDEFGAB);
  }
  void TearDown() override { UserSettings::Active.reset(); }
};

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
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, 6)), "F sharp");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 3)), "F sharp");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, -7)), "C flat");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 7)), "A sharp");
  EXPECT_EQ(ErrorOf([&] { (void)KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(m, 8)); }),
            "ToLocalizedFifthsName called with [Mode: Minor, Fifths: 8]");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "D minor");

  // German with letters and B: minor tonics are lower-cased, major ones never.
  Language::Load(LanguageZone::de_de, true);
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "d-" + Language::Get("minor"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(M, -1)), "F-" + Language::Get("major"));
  // Solfège with the switch off keeps the case; the tonic follows the naming system.
  UserSettings::Active->SetNoteNames(NoteNames::DoReMiFaSolLaSi);
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureName(KS(m, -1)), "Re-" + Language::Get("minor"));
  UserSettings::Active->SetNoteNames(NoteNames::CDEFGAH);
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, -2)), "B");
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedFifthsName(KS(M, 5)), "H");
}

TEST_F(LocalizedNamesTest, ModesClefsLengthsTuplets) {
  EXPECT_EQ(KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(KeySignatureMode::Minor), "minor");
  EXPECT_EQ(ErrorOf([] { (void)KeySignatureModeLocalizedExtensions::ToLocalizedKeySignatureModeName(static_cast<KeySignatureMode>(2)); }),
            "Invalid Key Signature Mode2");
  EXPECT_EQ(ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::Bass), Language::Get("clef-bass"));
  EXPECT_EQ(ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::MezzoSoprano), Language::Get("clef-mezzo-soprano"));
  EXPECT_EQ(ErrorOf([] { (void)ClefTypeLocalizedExtensions::ToLocalizedName(ClefType::None); }), "Unknown ClefType None");
  EXPECT_EQ(LengthTypeLocalizedExtensions::GetName(LengthType::Quarter), Language::Get("length-quarter"));
  EXPECT_EQ(LengthTypeLocalizedExtensions::GetName(LengthType::None), Language::Get("length-none"));
  EXPECT_FALSE(LengthTypeLocalizedExtensions::GetName(static_cast<LengthType>(13)).has_value());
  EXPECT_EQ(TupletTypeLocalizedExtensions::ToLocalizedName(TupletType::Triplet), Language::Get("triplet"));
  EXPECT_EQ(ErrorOf([] { (void)TupletTypeLocalizedExtensions::ToLocalizedName(TupletType::None); }), "Wrong TupletType None");
  const KeySignature sharp(KeySignatureMode::Major, 2), flat(KeySignatureMode::Major, -1), none;
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(sharp), Language::Get("accidental-sharp"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(flat), Language::Get("accidental-flat"));
  EXPECT_EQ(KeySignatureLocalizedExtensions::ToLocalizedKeySignatureAccidentalName(none), Language::Get("accidental-natural"));
}

}  // namespace
