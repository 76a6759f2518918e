/*
 * Turns a score file into a PDF without a window. The options are checked before the score is
 * loaded. The engine, a small software backend and the active settings are then set up, and after
 * that the headless scene is built, stepped once and exported.
 */
#include "PdfExportCommand.h"

#include <iostream>

#include "ToolUsageError.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "framework/Language.h"
#include "io/HeadlessSheetScene.h"
#include "score/SaveLoad.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

// More than four characters are needed, which keeps the offset size() - 4 from wrapping below zero
// and turns away a bare ".pdf". The match is case-sensitive, so "a.PDF" is not handled here.
bool PdfExportCommand::Handles(const std::vector<std::string>& args) {
  return args.size() >= 3 && args[0] == "export" && args[2].size() > 4 && args[2].compare(args[2].size() - 4, 4, ".pdf") == 0;
}

int PdfExportCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  bool faces = false;
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "--faces") faces = true;
    else throw ToolUsageError("unknown export option " + args[i]);
  }
  Language::Load(LanguageZone::en_gb, true);
  ScorePtr score = SaveLoad::LoadScore(args[1]);

  engine::EngineOptions options;
  options.fixedDeltaTime = 1.0f / 60.0f;
  engine::Engine engine(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(64, 64));
  // Plain pages in the Medium skin, or faces in the Large one without their animations.
  auto settings = std::make_shared<ScoreSettings>();
  settings->SetUseNoteColors(faces);
  settings->SetUseNoteFaces(faces);
  settings->SetUseNoteAnimations(false);
  ScoreSettings::Active = settings;
  HeadlessSheetScene scene = HeadlessSheetScene::Create(score, faces ? SheetSkinType::Large : SheetSkinType::Medium);
  scene.exporter->showFailure = [](const std::string& text) { std::cerr << "melodeck-tool: " << text << "\n"; };
  engine.Step();
  // A failed export ends with exit code 1 and leaves the file name out of the output.
  if (!scene.exporter->ExportToPDF(FileSystemPathWrapper(args[2]))) return 1;
  out << args[2] << "\n";
  return 0;
}

}  // namespace melodeck
