/*
 * Checks that the streaming writer produces the same text as the JSON library does with an indent
 * of two. One test dumps a score full of awkward values, parses the text and dumps it again for
 * comparison; the other drives the stream directly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "JsonStream.h"
#include "ScoreDump.h"
#include "engine/json/Json.h"
#include "score/Score.h"
#include "score/support/ScoreBuilders.h"

using namespace melodeck;
using namespace score_test;
using engine::Json;

namespace {

// The streamed dump is laid out exactly as the JSON library would write the same document.
TEST(ScoreDumpTest, TheStreamedDumpIsTheLibrarysDumpOfTheSameDocument) {
  auto chord = MakeChord(1.0f / 3.0f, {Pitch(5, 2, 1), Pitch(4, 0, -1)});
  chord->Length = Length(1.0f / 3.0f, LengthType::Eighth, false, TimeModification(TupletType::Triplet));
  chord->IsStartOfSlur = true;
  auto part = MakePart("Fl\u00fbte \"1\"\n", {MakeStaff(TimeSignature(1, 4), 2, {chord, MakeRest(1.0f / 3.0f),
                                                                                  MakeNote(1.0f / 3.0f, Pitch(4, 6, 0))}),
                                              MakeStaff(TimeSignature(4, 4), 1)});
  part->AbbreviatedName = std::nullopt;
  auto score = std::make_shared<Score>(std::vector<PartPtr>{part, MakePart("", {})});
  // The lone E9 byte is not valid UTF-8 and must come out as the replacement character EF BF BD,
  // while the author's bytes are two valid three-byte characters.
  score->Title = "Caf\xE9 \x01\t\\";
  score->Author = "\xE9\x9F\xB3\xE4\xB9\x90";
  score->AllStaves[0]->Measures[1]->Bpm = 0.1f;

  std::ostringstream out;
  ScoreDump::Write(*score, out);
  const std::string text = out.str();
  const Json parsed = Json::parse(text);
  // Parsing discards the layout, so equal text shows that indents, separators, escapes and number
  // forms match the library's.
  EXPECT_EQ(parsed.dump(2), text);
  EXPECT_EQ(parsed["Title"], "Caf\xEF\xBF\xBD \x01\t\\");
  EXPECT_TRUE(parsed["HexColor"].is_null());
  const Json& first = parsed["Parts"][0]["Staves"][0]["Measures"][0];
  EXPECT_EQ(first["Notes"][0]["ChordNotes"].size(), 2u);
  EXPECT_EQ(first["Notes"][0]["Length"]["TimeModification"]["Denominator"], 3);
  EXPECT_TRUE(first["Notes"][1]["Pitch"].is_null());
  // The float nearest 1/3 widens to 0.3333333432674408 as a double; the dump must hold the shorter
  // digits that identify the float.
  EXPECT_EQ(first["Notes"][0]["Length"]["Value"].get<double>(), 0.33333334);
  EXPECT_EQ(parsed["Parts"][0]["Staves"][0]["Measures"][1]["Bpm"].get<double>(), 0.1);
  EXPECT_TRUE(parsed["Parts"][1]["Staves"].empty());
}

TEST(ScoreDumpTest, EmptyContainersAndTopLevelValues) {
  std::ostringstream out;
  JsonStream json(out);
  json.BeginArray();
  json.BeginObject();
  json.EndObject();
  json.BeginArray();
  json.EndArray();
  // The product overflows to infinity, which JSON cannot express, so null is expected.
  json.Double(1e300 * 1e300);
  json.Double(-0.0);
  json.Int(-42);
  json.EndArray();
  json.Flush();
  EXPECT_EQ(out.str(), Json::parse("[{}, [], null, -0.0, -42]").dump(2));
}

}  // namespace
