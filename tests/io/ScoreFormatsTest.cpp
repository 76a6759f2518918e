#include <gtest/gtest.h>

#include "io/ScoreFormats.h"

using namespace melodeck;

TEST(ScoreFormatsTest, ListsTheReadersOfEveryFormat) {
  const ScoreFileImport::Readers readers = ScoreFormats::ImportReaders();
  for (const char* extension : {".xml", ".musicxml"}) EXPECT_TRUE(readers.count(extension)) << extension;
}
