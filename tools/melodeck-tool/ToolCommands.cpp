/*
 * Maps the command line to the tool's commands. Run compares the leading words and the argument
 * count with each command in turn, and the first match decides which function gets the arguments.
 * Short commands are carried out here by loading, saving or printing through the score, project
 * and settings classes; the larger ones have classes of their own. Results go to the stream passed
 * in, the return value is the exit code, and wrong usage is reported by throwing ToolUsageError.
 */
#include "ToolCommands.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "EditorMonkeyCommand.h"
#include "EditorRunCommand.h"
#include "PdfExportCommand.h"
#include "PlayCommand.h"
#include "RenderCommand.h"
#include "ScoreDump.h"
#include "ToolUsageError.h"
#include "devtools/input/InputFramesSerializer.h"
#include "framework/Language.h"
#include "framework/settings/UserSettings.h"
#include "io/ScoreFormats.h"
#include "score/SaveLoad.h"
#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

// Must be kept in step with Run by hand: neither the command words nor their options are derived
// from each other.
const char* ToolCommands::Usage() {
  return "usage: melodeck-tool COMMAND\n"
         "  score dump FILE        print the score file FILE as JSON\n"
         "  score resave IN OUT    load the score file IN and save it as OUT\n"
         "  import FILE OUT        import FILE (.xml, .musicxml, .mxl, .mid, .midi) and save it as the score file OUT\n"
         "  export FILE OUT        export the score file FILE as OUT (.xml, .musicxml, .mxl, .mid, .midi)\n"
         "  export FILE OUT.pdf [--faces]\n"
         "                         the engraved pages as A4 PDF pages, plain or with note faces\n"
         "  project new TITLE      create a project in the data folder and print its folder name\n"
         "  project list           print the projects of the data folder as JSON\n"
         "  settings defaults      write the default user settings into the data folder\n"
         "  play SCORE OUT.wav [--speed S] [--solfege] [--metronome] [--count-off] [--from M --to M] [--loop N]\n"
         "                         render SCORE offline into OUT.wav (48 kHz stereo) at S times the tempo,\n"
         "                         sung, with metronome or count-off, measures M to M (from 1), N passes\n"
         "  render SCORE OUT.png [--width W] [--skin Large|Medium|Small] [--panoramic] [--rhythmic]\n"
         "                         draw the score file SCORE as engraved sheet music (W: sheet width, 2000)\n"
         "  input print FRAMES     print the recorded input file FRAMES, frame by frame\n"
         "  editor monkey SCORE --generator simple|compound|button|sheet --seed N --frames N\n"
         "        [--save-frames FILE] [--screenshot OUT.png]\n"
         "                         let a seeded random user drive the editor on SCORE for N frames, then walk\n"
         "                         the undo history back and forth; a failing run writes its frames and seed\n"
         "  editor run SCORE [--input FRAMES] [--window WxH] [--save OUT.ottavel] [--screenshot OUT.png]\n"
         "                         open SCORE in the editor, headless, replay the input file FRAMES, then\n"
         "                         save the score and picture the window; exits with 1 when the replay\n"
         "                         logged an error\n"
         "The data folder is MELODECK_DATA_DIR, else the platform's data folder.\n";
}

int ToolCommands::Run(const std::vector<std::string>& args, std::ostream& out) {
  // True when the arguments begin with these words; further arguments do not matter, so commands
  // with a fixed form check the size as well. The length test comes first because args[i] is read
  // without a check.
  auto is = [&](std::initializer_list<const char*> words) {
    if (args.size() < words.size()) return false;
    size_t i = 0;
    for (const char* w : words) {
      if (args[i++] != w) return false;
    }
    return true;
  };
  // A known command with the wrong number of arguments matches nothing here and ends at the
  // "unknown command" error below.
  if (is({"score", "dump"}) && args.size() == 3) return ScoreDumpCommand(args[2], out);
  if (is({"score", "resave"}) && args.size() == 4) return ScoreResaveCommand(args[2], args[3], out);
  if (is({"import"}) && args.size() == 3) return ImportCommand(args[1], args[2], out);
  // Has to come before the general export: "export a b.pdf" also has three arguments and would
  // otherwise be taken by ExportCommand.
  if (PdfExportCommand::Handles(args)) return PdfExportCommand::Run(args, out);
  if (is({"export"}) && args.size() == 3) return ExportCommand(args[1], args[2], out);
  if (is({"project", "new"}) && args.size() == 3) return ProjectNewCommand(args[2], out);
  if (is({"project", "list"}) && args.size() == 2) return ProjectListCommand(out);
  if (is({"settings", "defaults"}) && args.size() == 2) return SettingsDefaultsCommand(out);
  // PlayCommand gets the command word too and reads its files from args[1] and args[2]. The editor
  // commands and RenderCommand get only what follows their words, so RenderCommand's files are
  // args[0] and args[1].
  if (is({"play"})) return PlayCommand::Run(args, out);
  if (is({"editor", "monkey"})) return EditorMonkeyCommand::Run({args.begin() + 2, args.end()}, out);
  if (is({"editor", "run"})) return EditorRunCommand::Run({args.begin() + 2, args.end()}, out);
  if (is({"input", "print"}) && args.size() == 3) return InputPrintCommand(args[2], out);
  if (is({"render"})) return RenderCommand::Run({args.begin() + 1, args.end()}, out);
  // Also reached with no arguments at all, since each test above needs at least one word.
  throw ToolUsageError("unknown command");
}

int ToolCommands::InputPrintCommand(const std::string& file, std::ostream& out) {
  const InputFrames frames = InputFramesSerializer::Read(file);
  // The count comes first, then each frame with its index from 0, so three frames are labelled #0
  // to #2.
  out << frames.size() << " frames\n";
  for (size_t i = 0; i < frames.size(); ++i) out << "#" << i << " " << frames[i].ToString();
  return 0;
}

int ToolCommands::ScoreDumpCommand(const std::string& file, std::ostream& out) {
  auto score = SaveLoad::LoadScore(file);
  ScoreDump::Write(*score, out);
  // ScoreDump::Write ends at the closing brace, so the line end is added here.
  out << "\n";
  return 0;
}

// Prints nothing on success; the unnamed stream is there to match the other commands.
int ToolCommands::ScoreResaveCommand(const std::string& in, const std::string& outFile, std::ostream&) {
  auto score = SaveLoad::LoadScore(in);
  SaveLoad::SaveScore(*score, outFile);
  return 0;
}

int ToolCommands::ImportCommand(const std::string& file, const std::string& outFile, std::ostream&) {
  // Failures print the user's message in English.
  Language::Load(LanguageZone::en_gb, true);
  // The imported score is held in memory and saved in the tool's own score format, so OUT is
  // written only after the import has returned.
  auto score = ScoreFormats::Import(FileSystemPathWrapper(file));
  SaveLoad::SaveScore(*score, outFile);
  return 0;
}

int ToolCommands::ExportCommand(const std::string& file, const std::string& outFile, std::ostream&) {
  // The language is loaded first so that it is in place for messages from loading or exporting.
  Language::Load(LanguageZone::en_gb, true);
  auto score = SaveLoad::LoadScore(file);
  ScoreFormats::Export(*score, FileSystemPathWrapper(outFile));
  return 0;
}

int ToolCommands::ProjectNewCommand(const std::string& title, std::ostream& out) {
  // The user's language names the parts and an untitled project, as in the app.
  UserSettings::Initialize(false);
  // Settings are loaded before the score is created, because creating it uses the language they
  // select.
  ScoreSettings::LoadDefault();
  ScoreConfigData config;
  config.Title = title;
  config.Instruments = {PartInstrumentType::AcousticGrandPiano};
  auto score = ScoreProjectManager::CreateEmptyScore(config);
  const ProjectMeta meta = ScoreProjectManager::SaveProject(*score, std::nullopt);
  // Prints just the last part of the path: a project in "data/Song" gives "Song".
  out << std::filesystem::path(meta.ProjectFolderPath).filename().string() << "\n";
  return 0;
}

int ToolCommands::ProjectListCommand(std::ostream& out) {
  auto metas = ScoreProjectManager::LoadAllProjectMetas();
  // Sorting by folder path makes the listing independent of the order in which the projects were
  // loaded. Paths compare character by character, so capitals come before small letters.
  std::sort(metas.begin(), metas.end(),
            [](const ProjectMeta& a, const ProjectMeta& b) { return a.ProjectFolderPath < b.ProjectFolderPath; });
  // Starts as an array so that a data folder without projects prints an empty list and not null.
  engine::Json list = engine::Json::array();
  for (const auto& meta : metas) list.push_back(ScoreDump::ToJson(meta));
  out << engine::JsonText::Indented(list) << "\n";
  return 0;
}

int ToolCommands::SettingsDefaultsCommand(std::ostream& out) {
  auto settings = UserSettings::GetDefault();
  // A failed save throws, so the path below is printed only when the file was written.
  if (!settings->Save()) throw std::runtime_error("the settings could not be written");
  out << UserSettings::UserFilePath(settings->Name).string() << "\n";
  return 0;
}

}  // namespace melodeck
