/*
 * Checks the bounds of JSON parsing, on nesting and on length, for text in memory and in a file,
 * and then the short excerpts made of values. Most limits are tried at the last accepted size and
 * one past it, so a bound that shifts by one is caught.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/json/Json.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Nested(2) gives "[[1]]": the depth is `levels`, as the default inner value adds none.
std::string Nested(int levels, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

TEST(JsonLimitsTest, NestingAndLengthAreBounded) {
  struct Case {
    std::string name;
    std::string text;
    bool accepted;
  };
  // The quotes count towards the length: MAX_BYTES - 2 letters make a text of exactly MAX_BYTES,
  // and one letter more goes over.
  const std::vector<Case> cases{
      {"64 levels", Nested(JsonText::MAX_DEPTH), true},
      {"65 levels", Nested(JsonText::MAX_DEPTH + 1), false},
      {"100 000 levels under a key", "{\"Name\": " + Nested(100000) + ", \"Language\": \"en_gb\"}", false},
      {"deep objects", std::string(70, ' ') + [] {
         std::string t;
         for (int i = 0; i < 70; ++i) t += "{\"a\":";
         return t + "1" + std::string(70, '}');
       }(), false},
      {"the longest text", "\"" + std::string(JsonText::MAX_BYTES - 2, 'x') + "\"", true},
      {"one byte longer", "\"" + std::string(JsonText::MAX_BYTES - 1, 'x') + "\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.accepted) {
      EXPECT_NO_THROW((void)JsonText::Parse(c.text));
    } else {
      EXPECT_THROW((void)JsonText::Parse(c.text), JsonError);
    }
  }
}

TEST(JsonLimitsTest, ALongFileIsRefusedAndAShortOneRead) {
  testing_support::TempDir dir;
  const auto longFile = dir.path() / "long.json";
  // An empty array but for its length of MAX_BYTES + 2, so nothing else can get it refused. The
  // stream is a temporary and closes, written out, at the end of the statement.
  std::ofstream(longFile) << "[" << std::string(JsonText::MAX_BYTES, ' ') << "]";
  EXPECT_THROW((void)JsonText::ParseFile(longFile), JsonError);
  const auto shortFile = dir.path() / "short.json";
  std::ofstream(shortFile) << R"({"Value": 13113})";
  EXPECT_EQ(JsonText::ParseFile(shortFile)["Value"], 13113);
}

TEST(JsonLimitsTest, ExcerptsAreShortAndNeverWalkIntoAValue) {
  Json deep = Json::array();
  Json* at = &deep;
  // emplace_back returns the new element, so `at` goes one level down each time. The result is 51
  // arrays deep, yet the outermost holds a single value, which is what the excerpt counts.
  for (int i = 0; i < 50; ++i) at = &at->emplace_back(Json::array());
  const std::vector<std::pair<Json, std::string>> cases{
      {Json(12), "12"},
      {Json(nullptr), "null"},
      {Json("Violin"), "\"Violin\""},
      {Json(std::string(5000, 'a')), "\"" + std::string(40, 'a') + "\"..."},
      {Json(std::string(50, 'a') + "\xE9\x9F\xB3"), "\"" + std::string(40, 'a') + "\"..."},
      {Json("\xE9\x9F\xB3\xE4\xB9\x90"), "\"\xE9\x9F\xB3\xE4\xB9\x90\""},
      {deep, "an array of 1 values"},
      {Json::object({{"a", 1}, {"b", 2}}), "an object of 2 keys"},
  };
  for (const auto& [value, excerpt] : cases) EXPECT_EQ(JsonText::Excerpt(value), excerpt);
}

}  // namespace
