/*
 * Checks exported MIDI files against readers from outside the project. The fixture exports the
 * showcase score, writes its bytes to a temporary file and also reads them back with
 * MidiFileReader. The midicsv test compares the tool's output with a stored text, while the mido
 * test compares its notes with the ones MidiFileReader found. Both need the external tools
 * installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "io/midi/MidiScoreExporter.h"
#include "MidiScoreFixtures.h"
#include "support/TempDir.h"

using namespace melodeck;
using namespace midi_test;

namespace {

// The standard output of a command; fails the test when it does not exit with 0.
std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose returns the wait status, which is 0 only for a normal exit with code 0. The check does
  // not stop the test, so the output is still returned and compared.
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command << " (midicsv and python3-mido come with tools/setup.sh)";
  return output;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MidiExternalReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MidiEventCollection collection = MidiScoreExporter::Export(*ShowcaseScore());
    collection.PrepareForExport();
    const std::vector<uint8_t> bytes = MidiFileWriter::Write(collection);
    path_ = (dir_.path() / "showcase.mid").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a command opens it.
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    read_ = std::make_unique<MidiEventCollection>(MidiFileReader::Read(bytes));
  }

  testing_support::TempDir dir_;
  std::string path_;
  std::unique_ptr<MidiEventCollection> read_;
};

// Header, conductor events and every track's name, program, port and note events at their ticks.
TEST_F(MidiExternalReadersTest, MidicsvReadsThePinnedFile) {
  // The stored text is found by a relative path, so the test must run from the directory that
  // contains "tests". A missing file reads as empty text and fails the comparison.
  EXPECT_EQ(RunCommand("midicsv '" + path_ + "'"), ReadText("tests/io/midi/golden/showcase-midicsv.csv"));
}

TEST_F(MidiExternalReadersTest, MidoReadsTheSameNotesAndTicks) {
  // In mido a message's time is the delta from the previous one, so the script sums it into
  // absolute ticks. Its channels count from 0, hence the added 1 to match GetChannel.
  const std::string script =
      "import sys, mido\n"
      "m = mido.MidiFile(sys.argv[1])\n"
      "print(m.type, m.ticks_per_beat, len(m.tracks))\n"
      "for i, track in enumerate(m.tracks):\n"
      "    tick = 0\n"
      "    for msg in track:\n"
      "        tick += msg.time\n"
      "        if msg.type in ('note_on', 'note_off'):\n"
      "            print(i, tick, msg.type, msg.channel + 1, msg.note, msg.velocity)\n";
  std::ofstream((dir_.path() / "notes.py").string()) << script;
  std::ostringstream ours;
  ours << 1 << " " << 960 << " " << read_->Tracks() << "\n";
  for (int t = 0; t < read_->Tracks(); ++t) {
    for (const MidiEvent& e : (*read_)[t]) {
      // Only note-off (0x80) and note-on (0x90) are printed, in track order, so events on the same
      // tick must also come in the same order from both readers.
      if (!e.IsChannelMessage() || (e.Command() != 0x80 && e.Command() != 0x90)) continue;
      ours << t << " " << e.AbsoluteTime << " " << (e.Command() == 0x90 ? "note_on" : "note_off") << " "
           << e.GetChannel() << " " << e.NoteNumber() << " " << e.Velocity() << "\n";
    }
  }
  EXPECT_EQ(RunCommand("/usr/bin/python3 '" + (dir_.path() / "notes.py").string() + "' '" + path_ + "'"), ours.str());
}

}  // namespace
