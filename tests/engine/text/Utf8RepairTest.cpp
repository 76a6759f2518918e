#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Utf8.h"

using namespace engine;

namespace {

TEST(Utf8RepairTest, MalformedBytesBecomeReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Song", "Song"},
      {"\xE9\x9F\xB3\xE4\xB9\x90 \xF0\x9F\x8E\xB5", "\xE9\x9F\xB3\xE4\xB9\x90 \xF0\x9F\x8E\xB5"},
      {"Caf\xE9", "Caf" + r},                        // a Latin-1 byte from an old disk
      {"\xC3", r},                                   // cut short
      {"\xC0\xAF", r + r},                           // overlong "/"
      {"\xED\xA0\x80", r + r + r},                   // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},           // above U+10FFFF
      {"a\x80z", "a" + r + "z"},                     // a stray continuation byte
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(RepairUtf8(in), out) << in;
    EXPECT_TRUE(IsValidUtf8(RepairUtf8(in)));
    EXPECT_EQ(IsValidUtf8(in), in == out);
  }
}

}  // namespace
