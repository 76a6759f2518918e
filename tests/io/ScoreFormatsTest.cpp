/*
 * Checks that ScoreFormats offers a reader and a writer for each of the three MusicXML extensions,
 * which are looked up with their leading dot.
 */
#include <gtest/gtest.h>

#include "io/ScoreFormats.h"

using namespace melodeck;

TEST(ScoreFormatsTest, ListsTheReadersAndWritersOfEveryFormat) {
  const ScoreFileImport::Readers readers = ScoreFormats::ImportReaders();
  for (const char* extension : {".xml", ".musicxml", ".mxl"}) EXPECT_TRUE(readers.count(extension)) << extension;
  const ScoreFileExport::Writers writers = ScoreFormats::ExportWriters();
  for (const char* extension : {".xml", ".musicxml", ".mxl"}) EXPECT_TRUE(writers.count(extension)) << extension;
}
